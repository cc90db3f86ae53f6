#pragma once

#include "platform/url_opener.h"

// Opens URLs with the desktop's default handler (the system browser).
class DesktopUrlOpener : public UrlOpener {
public:
    bool openUrl(const QUrl &url) override;
};

#pragma once

#include <QUrl>

// Opens a URL in the system browser. Returns false when nothing could open it.
class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    virtual bool openUrl(const QUrl &url) = 0;
};

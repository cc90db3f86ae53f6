#pragma once

#include "screens/widget_preview_screen/components/sheet_frame.h"

namespace Gallery {

// A bottom sheet with a title, a message and the caller's content below.
class StyledBottomSheet : public SheetFrame {
    Q_OBJECT
public:
    // Takes ownership of content.
    StyledBottomSheet(const QString &title, const QString &message, QWidget *content, QWidget *parent = nullptr);
};

} // namespace Gallery

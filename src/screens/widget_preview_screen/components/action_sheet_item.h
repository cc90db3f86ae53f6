#pragma once

#include <QString>
#include <functional>

namespace Gallery {

// One button of an action sheet.
struct ActionSheetItem {
    QString label;
    QString icon; // may be empty
    std::function<void()> onPressed;
    bool isDestructive = false;
};

} // namespace Gallery

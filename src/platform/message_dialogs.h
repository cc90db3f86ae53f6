#pragma once

#include <QString>
#include <functional>

// Modal message dialogs that services raise (for example "Session Expired").
// show() returns as soon as the dialog is up; onAction runs after the dialog
// has closed through its one action button.
class MessageDialogs {
public:
    struct Dialog {
        QString title;
        QString content;
        QString actionLabel;
        bool dismissibleByOutsideClick = false;
        std::function<void()> onAction;
    };
    virtual ~MessageDialogs() = default;
    virtual void show(Dialog dialog) = 0;
};

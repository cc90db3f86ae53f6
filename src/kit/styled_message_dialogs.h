#pragma once

#include "platform/message_dialogs.h"

#include <QPointer>
#include <QWidget>

// The MessageDialogs that services use, drawn as StyledDialogs over a window.
// Each call opens its own dialog (several may be open at once) and returns
// at once; the dialog deletes itself when closed.
class StyledMessageDialogs : public MessageDialogs {
public:
    // window: the dialogs' parent; it may be null (an application-modal dialog).
    explicit StyledMessageDialogs(QWidget *window = nullptr);

    void setWindow(QWidget *window) { m_window = window; }
    void show(Dialog dialog) override;

private:
    QPointer<QWidget> m_window;
};

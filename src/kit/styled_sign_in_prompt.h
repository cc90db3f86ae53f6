#pragma once

#include "platform/sign_in_prompt.h"

#include <QPointer>
#include <QWidget>

class StyledDialog;

// The SignInPrompt of the window: a dialog titled "Sign in with Google" with
// the sign-in address in a read-only field and a "Copy" button beside it,
// "Waiting for your browser…" under a spinner, and "Cancel". Only Cancel (or
// close()) takes it down; one shows at a time.
class StyledSignInPrompt : public SignInPrompt {
public:
    // window: the dialog's parent; it may be null (an application-modal dialog).
    explicit StyledSignInPrompt(QWidget *window = nullptr);

    void setWindow(QWidget *window) { m_window = window; }
    void showWaiting(const QUrl &address, bool browserOpened, std::function<void()> onCancel) override;
    void close() override;

    // The dialog on screen, or null.
    StyledDialog *dialog() const;

private:
    QPointer<QWidget> m_window;
    QPointer<StyledDialog> m_dialog;
};

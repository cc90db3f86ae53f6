#pragma once

#include "kit/styled_dialog.h"

class LabeledTextField;
class QPlainTextEdit;

// "Send Notification": the device token, the title and the body of a test
// message, with "Cancel" and "Send". Opens with the texts it is given; the
// caller reads them back when it closes, so they survive between openings.
class SendNotificationDialog : public StyledDialog {
    Q_OBJECT
public:
    struct Texts {
        QString deviceToken;
        QString title;
        QString body;
    };

    SendNotificationDialog(const Texts &texts, QWidget *parent = nullptr);

    Texts texts() const;
    LabeledTextField *tokenField() const { return m_token; }
    LabeledTextField *titleField() const { return m_title; }
    QPlainTextEdit *bodyField() const { return m_body; }
    QPushButton *sendButton() const { return m_send; }
    QPushButton *cancelButton() const { return m_cancel; }

signals:
    void sendRequested();

private:
    LabeledTextField *m_token;
    LabeledTextField *m_title;
    QPlainTextEdit *m_body;
    QPushButton *m_send;
    QPushButton *m_cancel;
};

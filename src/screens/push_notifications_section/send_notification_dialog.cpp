/*
 * Builds a form for three texts, filled from the caller's values, and returns what the fields hold
 * on request. It neither checks nor sends them: Send emits sendRequested and the rest is up to the
 * owner, who must call texts() while the dialog still exists.
 */
#include "screens/push_notifications_section/send_notification_dialog.h"

#include "screens/shared/labeled_text_field.h"
#include "theme/theme_metrics.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace {

constexpr int kBodyLines = 5;
constexpr int kDialogWidth = 420;

} // namespace

SendNotificationDialog::SendNotificationDialog(const Texts &texts, QWidget *parent)
    : StyledDialog(parent),
      m_token(new LabeledTextField(QStringLiteral("User FCM token"), QStringLiteral("Enter fcm token"))),
      m_title(new LabeledTextField(QStringLiteral("Notification Title"), QStringLiteral("Enter notification title"))),
      m_body(new QPlainTextEdit) {
    setTitle(QStringLiteral("Send Notification"));
    m_token->input()->setText(texts.deviceToken);
    m_title->input()->setText(texts.title);
    m_body->setPlaceholderText(QStringLiteral("Enter notification message"));
    m_body->setPlainText(texts.body);
    // Without this, Tab would type a tab character into the message and the keyboard focus could
    // not move on to the buttons.
    m_body->setTabChangesFocus(true);
    const int lineHeight = m_body->fontMetrics().lineSpacing();
    // Five lines plus padding; longer text scrolls inside the field. With a line spacing of 17 the
    // lines take 85 pixels.
    m_body->setFixedHeight(lineHeight * kBodyLines + ThemeMetrics::padding);

    auto *content = new QWidget;
    content->setMinimumWidth(kDialogWidth);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(ThemeMetrics::padding);
    column->addWidget(m_token);
    column->addWidget(m_title);
    auto *bodyColumn = new QVBoxLayout;
    bodyColumn->setSpacing(6);
    bodyColumn->addWidget(Kit::label(QStringLiteral("Notification Body"), Kit::TextRole::Strong));
    bodyColumn->addWidget(m_body);
    column->addLayout(bodyColumn);
    setContent(content);

    m_cancel = addAction(QStringLiteral("Cancel"), Kit::ButtonKind::Text);
    m_send = addAction(QStringLiteral("Send"), Kit::ButtonKind::Primary, [this] { emit sendRequested(); });
}

// Returns copies, which stay valid after the dialog is deleted.
SendNotificationDialog::Texts SendNotificationDialog::texts() const {
    return {m_token->text(), m_title->text(), m_body->toPlainText()};
}

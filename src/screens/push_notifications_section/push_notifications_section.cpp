/*
 * Edits the push settings of one environment in the shared project record; m_fields holds pointers
 * to the members that belong to that environment. The switch saves its flag at once, the upload
 * button opens a web page, and the send button opens a dialog whose texts are sent as a test
 * message. Saving and sending are coroutines that may outlast the section, so they wait through
 * UserAction with the section as owner. The record is the reference for the switch, and m_texts
 * for the message.
 */
#include "screens/push_notifications_section/push_notifications_section.h"

#include "screens/project_details/section_page.h"
#include "base/console.h"
#include "kit/kit.h"
#include "kit/material_switch.h"
#include "kit/snack_bar_host.h"
#include "kit/user_action.h"
#include "platform/loading_overlay.h"
#include "platform/url_opener.h"
#include "providers/projects_provider.h"
#include "screens/shared/project_field_save.h"
#include "screens/project_details/section_context.h"
#include "screens/shared/section_card.h"
#include "services/app_context.h"
#include "services/session_recovery.h"
#include "theme/theme_metrics.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

const QString PushNotificationsSection::consoleUrl = QStringLiteral("https://console.firebase.google.com");

namespace {

QPushButton *actionButton(const QString &text, const QString &icon = {}) {
    QPushButton *button = Kit::button(text, Kit::ButtonKind::Primary, icon);
    button->setCursor(Qt::PointingHandCursor);
    button->setMinimumHeight(ThemeMetrics::fieldHeight);
    return button;
}

} // namespace

PushNotificationsSection::PushNotificationsSection(const SectionContext &context, QWidget *parent)
    : QScrollArea(parent), m_app(context.app), m_project(context.project), m_environment(context.environment),
      m_fields(EnvironmentFields::of(context.environment)), m_switch(new MaterialSwitch),
      m_upload(actionButton(QStringLiteral("Upload Certificate"), QStringLiteral("upload"))),
      m_save(actionButton(QStringLiteral("Save Configuration"), QStringLiteral("save"))),
      m_send(actionButton(QStringLiteral("Send Notification"), QStringLiteral("send"))) {
    QVBoxLayout *column = makeSectionPage(*this);
    auto *card = new SectionCard(
        QStringLiteral("Push Notifications Configuration (%1)").arg(environmentName(m_environment).toUpper()));
    auto *switchRow = new QHBoxLayout;
    QLabel *switchLabel = Kit::label(QStringLiteral("Enable Push Notifications"));
    switchLabel->setBuddy(m_switch); // names the switch for assistive technology
    switchRow->addWidget(switchLabel, 1);
    switchRow->addWidget(m_switch);
    card->body()->addLayout(switchRow);
    card->body()->addSpacing(ThemeMetrics::spacing);
    for (QPushButton *button : {m_upload, m_save, m_send}) card->body()->addWidget(button);
    column->addWidget(card);
    column->addStretch();

    // The first state comes from the record, so Upload and Send start disabled when push is off.
    setEnabledFlag((*m_project).*m_fields.pushEnabled);
    // The new state is shown before the write has finished; saveEnabledFlag takes it back if the
    // write fails.
    connect(m_switch, &MaterialSwitch::clicked, this, [this](bool on) {
        setEnabledFlag(on);
        saveEnabledFlag(on);
    });
    connect(m_upload, &QPushButton::clicked, this, &PushNotificationsSection::uploadCertificate);
    connect(m_send, &QPushButton::clicked, this, &PushNotificationsSection::showSendMessageDialog);
    connect(m_save, &QPushButton::clicked, this, [this] { savePushNotificationsConfig(); });
}

// Upload and Send follow the switch, while Save stays usable in both states.
void PushNotificationsSection::setEnabledFlag(bool enabled) {
    m_switch->setChecked(enabled);
    m_upload->setEnabled(enabled);
    m_send->setEnabled(enabled);
}

QCoro::Task<void> PushNotificationsSection::saveEnabledFlag(bool enabled) {
    // The record keeps its old value when the write fails; so does the switch.
    co_await UserAction::run(
        this, saveProjectField(*m_app.projects, m_project, m_fields.pushEnabled, enabled),
        UserAction::Report(QStringLiteral("Failed to save push notification setting: ")).restoring([this] {
            setEnabledFlag((*m_project).*m_fields.pushEnabled);
        }));
}

// A missing project id and an empty one are treated alike: an error message, and no page is
// opened.
void PushNotificationsSection::uploadCertificate() {
    const QString projectId = ((*m_project).*m_fields.firebaseProjectId).value_or(QString());
    if (projectId.isEmpty()) {
        SnackBarHost::of(this)->showMessage(QStringLiteral("No Firebase project is bound to the %1 environment")
                                                .arg(environmentName(m_environment).toUpper()),
                                            SnackBarHost::Kind::Error);
        return;
    }
    // Percent-encoding keeps the id within one path segment: "a/b" becomes "a%2Fb" and adds no
    // level to the path.
    const QUrl url(consoleUrl + QStringLiteral("/project/") + QString::fromLatin1(QUrl::toPercentEncoding(projectId)) +
                   QStringLiteral("/settings/cloudmessaging"));
    if (!m_app.platform.urlOpener->openUrl(url))
        printToConsole(QStringLiteral("Error launching URL: Exception: Could not launch URL: ") + url.toString());
}

void PushNotificationsSection::showSendMessageDialog() {
    // While a dialog exists, another click opens no second one. The QPointer turns null by itself
    // when the closed dialog is deleted, which makes the next opening possible.
    if (m_dialog) return;
    m_dialog = new SendNotificationDialog(m_texts, this);
    m_dialog->setAttribute(Qt::WA_DeleteOnClose);
    // finished is emitted whatever the result, so the texts are kept after a cancel too. The
    // deletion on close is deferred, so the fields can still be read here.
    connect(m_dialog, &QDialog::finished, this, [this] {
        if (m_dialog) m_texts = m_dialog->texts();
    });
    // sendTestMessage reads m_texts and not the fields, so it relies on the handler above having
    // copied them first.
    connect(m_dialog, &SendNotificationDialog::sendRequested, this, [this] { sendTestMessage(); });
    m_dialog->open();
}

QCoro::Task<void> PushNotificationsSection::sendTestMessage() {
    // Only the title and the body are required here; the device token is passed on as it is.
    if (m_texts.title.isEmpty() || m_texts.body.isEmpty()) {
        SnackBarHost::of(this)->showMessage(QStringLiteral("Please enter both title and body"),
                                            SnackBarHost::Kind::Error);
        co_return;
    }
    // The clients are a local of the coroutine, so the overlay is reached without going through
    // the section, which may be destroyed during the wait.
    const GoogleClients clients = m_app.google();
    const FcmService fcm = clients.fcmService();
    LoadingOverlay *overlay = clients.platform().loadingOverlay;
    overlay->show(QStringLiteral("Sending notification..."));
    UserAction::Outcome<UserAction::Done> outcome = co_await UserAction::settle(this, [&] {
        return fcm.sendTestMessage(m_texts.title, m_texts.body, m_texts.deviceToken,
                                   ((*m_project).*m_fields.firebaseProjectId).value_or(QString()), m_environment,
                                   printToConsole);
    });
    // Comes before the owner check, or the overlay would stay up when the section is destroyed
    // during the send.
    overlay->dismiss();
    if (outcome.ownerGone) co_return;
    // Runs before the result is looked at, so title and body are cleared after a failure too; the
    // token stays for the next test.
    m_texts.title.clear();
    m_texts.body.clear();
    if (outcome.error)
        co_return UserAction::show(this, outcome.error,
                                   UserAction::Report(QStringLiteral("Failed to send notification: "))
                                       .endingSession(sessionRecovery(clients)));
    SnackBarHost::of(this)->showMessage(QStringLiteral("Notification sent successfully"), SnackBarHost::Kind::Success);
}

// Hands the whole record to updateProject, where saveEnabledFlag names a single field. run is
// given the failure text, so a false result just ends here without the success message.
QCoro::Task<void> PushNotificationsSection::savePushNotificationsConfig() {
    if (!co_await UserAction::run(this, m_app.projects->updateProject(m_project),
                                  QStringLiteral("Failed to save push notification settings: ")))
        co_return;
    SnackBarHost::of(this)->showMessage(QStringLiteral("Push notification settings saved"),
                                        SnackBarHost::Kind::Success);
}

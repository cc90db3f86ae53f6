#pragma once

#include "models/project.h"
#include "models/environment_fields.h"
#include "screens/push_notifications_section/send_notification_dialog.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QScrollArea>

struct AppContext;
struct SectionContext;
class MaterialSwitch;
class QPushButton;

// The "push_notifications" section for one environment: the switch saved on
// the record, the way to the console page where the Apple push key is
// uploaded, and a test message to one device through FCM. The texts of the
// send dialog live here, so they survive between its openings. The context's
// AppContext must outlive the section.
class PushNotificationsSection : public QScrollArea {
    Q_OBJECT
public:
    PushNotificationsSection(const SectionContext &context, QWidget *parent = nullptr);

    MaterialSwitch *enableSwitch() const { return m_switch; }
    QPushButton *uploadButton() const { return m_upload; }
    QPushButton *saveButton() const { return m_save; }
    QPushButton *sendButton() const { return m_send; }
    // The send dialog while it is open.
    SendNotificationDialog *sendDialog() const { return m_dialog; }
    const SendNotificationDialog::Texts &texts() const { return m_texts; }

    // The Firebase console; the section adds /project/<id>/settings/cloudmessaging.
    static const QString consoleUrl;

private:
    void setEnabledFlag(bool enabled);
    void uploadCertificate();
    void showSendMessageDialog();
    QCoro::Task<void> saveEnabledFlag(bool enabled);
    QCoro::Task<void> sendTestMessage();
    QCoro::Task<void> savePushNotificationsConfig();

    AppContext &m_app;
    ProjectPtr m_project;
    Environment m_environment;
    const EnvironmentFields &m_fields;
    SendNotificationDialog::Texts m_texts;
    QPointer<SendNotificationDialog> m_dialog;
    MaterialSwitch *m_switch;
    QPushButton *m_upload;
    QPushButton *m_save;
    QPushButton *m_send;
};

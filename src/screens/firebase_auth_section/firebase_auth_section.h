#pragma once

#include "models/project.h"
#include "models/environment_fields.h"
#include "services/firebase_auth_service.h"

#include <QCoro/QCoroTask>
#include <QScrollArea>
#include <optional>

struct AppContext;
struct SectionContext;
class LabeledTextField;
class QPushButton;

// The "firebase_auth" section for one environment: switches Firebase
// Authentication on for the environment's Firebase project, enables the
// e-mail/password (with anonymous), Google and Apple providers, keeps the
// Google client id on the record, and uploads the fingerprints of the
// project's signing keystore (<path>/<slug>.jks) to the environment's Android
// app. Without a bound Firebase project it shows only a notice.
// The "Google Secret Key" field is masked; what it holds goes to Google with
// the client id and is neither stored nor logged.
// The context's AppContext must outlive the section; late answers after the
// section is gone are dropped.
class FirebaseAuthSection : public QScrollArea {
    Q_OBJECT
public:
    FirebaseAuthSection(const SectionContext &context, QWidget *parent = nullptr);

    // The features the buttons show as on.
    struct Flags {
        bool auth = false;
        bool emailPassword = false;
        bool google = false;
        bool apple = false;
    };
    const Flags &flags() const { return m_flags; }
    // True once the opening check has ended (either way).
    bool isReady() const { return m_ready; }

    QPushButton *shaButton() const { return m_shaButton; }
    QPushButton *authButton() const { return m_authButton; }
    QPushButton *emailButton() const { return m_emailButton; }
    QPushButton *googleButton() const { return m_googleButton; }
    QPushButton *appleButton() const { return m_appleButton; }
    QPushButton *iosInstructionsButton() const { return m_iosButton; }
    LabeledTextField *googleClientIdField() const { return m_googleClientId; }
    LabeledTextField *googleSecretField() const { return m_googleSecret; }
    LabeledTextField *appleClientIdField() const { return m_appleClientId; }
    LabeledTextField *appleKeyIdField() const { return m_appleKeyId; }
    LabeledTextField *appleTeamIdField() const { return m_appleTeamId; }

    static const QString notSignedInMessage;
    static const QString iosInstructionsUrl;

private:
    QWidget *buildContent(const QString &firebaseProjectId);
    void refreshButtons();
    // The authentication client, or nothing after telling the user that
    // Pendrel is not signed in to Google.
    std::optional<FirebaseAuthService> requireClient();

    QCoro::Task<void> initializeAuthService();
    QCoro::Task<void> enableAuth();
    QCoro::Task<void> enableEmailPassword();
    QCoro::Task<void> enableGoogleSignIn();
    QCoro::Task<void> enableAppleSignIn();
    QCoro::Task<void> updateShaCertificates();

    AppContext &m_app;
    ProjectPtr m_project;
    Environment m_environment;
    const EnvironmentFields &m_fields;
    std::optional<QString> m_firebaseProjectId;
    std::optional<FirebaseAuthService> m_client;
    Flags m_flags;
    bool m_ready = false;

    QPushButton *m_shaButton = nullptr;
    QPushButton *m_authButton = nullptr;
    QPushButton *m_emailButton = nullptr;
    QPushButton *m_googleButton = nullptr;
    QPushButton *m_appleButton = nullptr;
    QPushButton *m_iosButton = nullptr;
    LabeledTextField *m_googleClientId = nullptr;
    LabeledTextField *m_googleSecret = nullptr;
    LabeledTextField *m_appleClientId = nullptr;
    LabeledTextField *m_appleKeyId = nullptr;
    LabeledTextField *m_appleTeamId = nullptr;
};

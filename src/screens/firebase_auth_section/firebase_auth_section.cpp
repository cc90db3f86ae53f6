/*
 * Lets the user switch on Firebase sign-in providers for one project environment. The constructor
 * builds the cards, draws the buttons from m_flags and starts a check for a Google token and a
 * reachable Firebase project; that check fills m_client and then loads the recorded flags. Each
 * enabling handler gets its client through requireClient, sends its request and, on success, sets
 * its flag and calls refreshButtons. The handlers are coroutines that can outlive the widget, so
 * members may be used after an await only once it is known that the section still exists.
 */
#include "screens/firebase_auth_section/firebase_auth_section.h"

#include "base/console.h"
#include "base/errors.h"
#include "kit/kit.h"
#include "kit/styled_dialog.h"
#include "kit/user_action.h"
#include "platform/loading_overlay.h"
#include "platform/url_opener.h"
#include "screens/shared/labeled_text_field.h"
#include "screens/shared/project_field_save.h"
#include "screens/project_details/section_context.h"
#include "screens/shared/section_card.h"
#include "services/app_context.h"
#include "services/auth_already_enabled.h"
#include "services/code_generator_service.h"
#include "services/session_recovery.h"
#include "services/upload_keystore.h"
#include "theme/theme_metrics.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

const QString FirebaseAuthSection::notSignedInMessage = QStringLiteral(
    "Pendrel is not signed in to Google, so nothing was sent. Connect your Google account from the menu, then "
    "open this section again.");
const QString FirebaseAuthSection::iosInstructionsUrl =
    QStringLiteral("https://firebase.google.com/docs/auth/ios/apple");

namespace {

// Shared by the three ways the fingerprint update can fail: reading the keystore, a missing
// Android app id, and the upload.
const QString kShaFailure = QStringLiteral("Failed to fetch SHA Certificates: ");

// A failed request: a 401 first asks the user to sign in again; every failure
// then shows the error toast with the action's words before the error's text.
UserAction::Report requestFailure(const GoogleClients &clients, const QString &words) {
    // The report carries the loading overlay as well, because updateShaCertificates uses it while
    // its overlay is still up.
    return UserAction::Report(words, UserAction::Channel::Toast, clients.platform().loadingOverlay)
        .endingSession(sessionRecovery(clients, AfterSessionEnd::TheMessage));
}

// A failed write of the section's record, or a failed request the user confirms in a dialog.
UserAction::Report dialogFailure(const QString &words) { return {words, UserAction::Channel::Dialog}; }

// Sends the request, then records the feature as on.
QCoro::Task<void> enableThenSave(QCoro::Task<void> request, Projects *projects, ProjectPtr project,
                                 bool Project::*field) {
    // An exception from the request leaves the coroutine here, so a refused request does not mark
    // the feature as on in the record. The parameters are taken by value because the coroutine
    // frame must keep them alive across both awaits.
    co_await std::move(request);
    co_await saveProjectField(*projects, std::move(project), field, true);
}

// Switches on Identity Platform; true when the project already had it.
QCoro::Task<bool> switchOnAuth(FirebaseAuthService client) {
    // "Already enabled" arrives as an exception but counts as success, so it is turned into the
    // value true. Other exceptions pass through to the caller's error report.
    try {
        co_await client.initializeAuth();
    } catch (const AuthAlreadyEnabled &) {
        co_return true;
    }
    co_return false;
}

// A feature's button: pressable and primary while the feature is off; drawn
// muted (and not pressable unless `pressableWhenOn`) once it is on.
void showFeature(QPushButton *button, bool on, bool enabled, const QString &offText, const QString &onText,
                 bool pressableWhenOn = false) {
    // "&" would mark a shortcut letter in a button's text.
    button->setText(QString(on ? onText : offText).replace(u'&', QStringLiteral("&&")));
    // The colour follows `on` alone, while pressing also depends on `enabled`. With on = true,
    // enabled = true and pressableWhenOn = false the button is Raised and disabled; with
    // pressableWhenOn = true it is Raised but can still be pressed. With enabled = false it cannot
    // be pressed whatever the other two say.
    Kit::setButtonKind(button, on ? Kit::ButtonKind::Raised : Kit::ButtonKind::Primary);
    button->setEnabled(enabled && (!on || pressableWhenOn));
}

// Gives the section's main buttons the height of the text fields they stand beside. The feature
// buttons pass an empty text, which showFeature fills in later.
QPushButton *actionButton(const QString &text, const QString &icon = {}) {
    QPushButton *button = Kit::button(text, Kit::ButtonKind::Primary, icon);
    button->setCursor(Qt::PointingHandCursor);
    button->setMinimumHeight(ThemeMetrics::fieldHeight);
    return button;
}

} // namespace

// The initialisers build on one another: m_fields holds pointers to Project members for this
// environment, and m_firebaseProjectId is read from m_project through one of them. The members
// must therefore stay declared in this order. The id is a copy, so a later change to the record
// does not reach an open section.
FirebaseAuthSection::FirebaseAuthSection(const SectionContext &context, QWidget *parent)
    : QScrollArea(parent), m_app(context.app), m_project(context.project), m_environment(context.environment),
      m_fields(EnvironmentFields::of(context.environment)),
      m_firebaseProjectId((*m_project).*m_fields.firebaseProjectId) {
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    // Without an id no buttons are created, so their accessors return null and refreshButtons must
    // not run. The section counts as ready at once because there is nothing to check.
    if (!m_firebaseProjectId) {
        auto *notice = Kit::label(QStringLiteral("Firebase project ID not configured for this environment."));
        notice->setAlignment(Qt::AlignCenter);
        notice->setWordWrap(true);
        setWidget(notice);
        m_ready = true;
        return;
    }
    // The order matters: refreshButtons dereferences the buttons that buildContent creates, and
    // the check started last may redraw them. Until that check ends the flags are false, so the
    // authentication button is the one feature button that can be pressed.
    setWidget(buildContent(*m_firebaseProjectId));
    refreshButtons();
    initializeAuthService();
}

QWidget *FirebaseAuthSection::buildContent(const QString &firebaseProjectId) {
    auto *page = new QWidget;
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(ThemeMetrics::padding * 2, ThemeMetrics::padding, ThemeMetrics::padding * 2,
                               ThemeMetrics::padding * 2);
    column->setSpacing(ThemeMetrics::padding * 2);

    auto *header = new QHBoxLayout;
    auto *title = Kit::label(QStringLiteral("Firebase Authentication for ") + firebaseProjectId, Kit::TextRole::Title);
    title->setWordWrap(true);
    title->setTextInteractionFlags(Qt::TextSelectableByMouse);
    header->addWidget(title, 1);
    m_shaButton = actionButton(QStringLiteral("Update SHA certificates"), QStringLiteral("fingerprint"));
    header->addWidget(m_shaButton);
    column->addLayout(header);

    auto *general = new SectionCard(QStringLiteral("General Authentication"));
    // The text stays blank here because refreshButtons sets it from the flags; the same goes for
    // the three provider buttons below.
    m_authButton = actionButton(QString());
    general->body()->addWidget(m_authButton);
    column->addWidget(general);

    auto *email = new SectionCard(QStringLiteral("Email/Password & Anonymus Authentication"));
    m_emailButton = actionButton(QString());
    email->body()->addWidget(m_emailButton);
    column->addWidget(email);

    auto *google = new SectionCard(QStringLiteral("Google Sign-In"));
    m_googleClientId =
        new LabeledTextField(QStringLiteral("Google Client ID"), QStringLiteral("Enter Google Client ID"));
    // A client id saved earlier is offered again, while the secret field below starts empty and
    // has to be typed for each update.
    m_googleClientId->input()->setText(((*m_project).*m_fields.googleClientId).value_or(QString()));
    m_googleSecret =
        new LabeledTextField(QStringLiteral("Google Secret Key"), QStringLiteral("Enter Google Secret Key"));
    m_googleSecret->input()->setEchoMode(QLineEdit::Password);
    m_googleButton = actionButton(QString());
    google->body()->addWidget(m_googleClientId);
    google->body()->addWidget(m_googleSecret);
    google->body()->addWidget(m_googleButton);
    column->addWidget(google);

    auto *apple = new Card;
    apple->body()->setSpacing(ThemeMetrics::padding);
    auto *appleTitle = new QHBoxLayout;
    appleTitle->addWidget(Kit::label(QStringLiteral("Apple Sign-In"), Kit::TextRole::Heading), 1);
    m_iosButton =
        Kit::button(QStringLiteral("Setup iOS instructions"), Kit::ButtonKind::Outlined, QStringLiteral("open_in_new"));
    m_iosButton->setCursor(Qt::PointingHandCursor);
    appleTitle->addWidget(m_iosButton);
    apple->body()->addLayout(appleTitle);
    m_appleClientId = new LabeledTextField(QStringLiteral("Apple Client ID"), QStringLiteral("Enter Apple Client ID"));
    m_appleKeyId = new LabeledTextField(QStringLiteral("Apple Key ID"), QStringLiteral("Enter Apple Key ID"));
    m_appleTeamId = new LabeledTextField(QStringLiteral("Apple Team ID"), QStringLiteral("Enter Apple Team ID"));
    m_appleButton = actionButton(QString());
    // The casts give the braced list a single element type, which the loop needs to deduce it from
    // two different widget classes.
    for (QWidget *widget : {static_cast<QWidget *>(m_appleClientId), static_cast<QWidget *>(m_appleKeyId),
                            static_cast<QWidget *>(m_appleTeamId), static_cast<QWidget *>(m_appleButton)})
        apple->body()->addWidget(widget);
    column->addWidget(apple);
    column->addStretch();

    // The handlers return tasks that are dropped here. A QCoro task goes on running without its
    // handle, so each handler has to report its own errors; nobody awaits it.
    connect(m_shaButton, &QPushButton::clicked, this, [this] { updateShaCertificates(); });
    connect(m_authButton, &QPushButton::clicked, this, [this] { enableAuth(); });
    connect(m_emailButton, &QPushButton::clicked, this, [this] { enableEmailPassword(); });
    connect(m_googleButton, &QPushButton::clicked, this, [this] { enableGoogleSignIn(); });
    connect(m_appleButton, &QPushButton::clicked, this, [this] { enableAppleSignIn(); });
    connect(m_iosButton, &QPushButton::clicked, this,
            [this] { m_app.platform.urlOpener->openUrl(QUrl(iosInstructionsUrl)); });
    return page;
}

// Redraws the four feature buttons from m_flags and must be called after each change to them. The
// three provider buttons take m_flags.auth as their `enabled` argument: with auth = false they
// stay disabled even if their own flag is true. Google is the one that stays pressable when on, so
// that a new id and secret can be sent.
void FirebaseAuthSection::refreshButtons() {
    showFeature(m_authButton, m_flags.auth, true, QStringLiteral("Enable Authentication"),
                QStringLiteral("Authentication Enabled"));
    showFeature(m_emailButton, m_flags.emailPassword, m_flags.auth, QStringLiteral("Enable Email/Password & Anonymus"),
                QStringLiteral("Email/Password & Anonymus Enabled"));
    showFeature(m_googleButton, m_flags.google, m_flags.auth, QStringLiteral("Enable Google Sign-In"),
                QStringLiteral("Google Sign-In Update"), true);
    showFeature(m_appleButton, m_flags.apple, m_flags.auth, QStringLiteral("Enable Apple Sign-In"),
                QStringLiteral("Apple Sign-In Enabled"));
}

// Returns a copy, which the calling coroutine keeps in its own frame, so the client stays usable
// across awaits without reading m_client again.
std::optional<FirebaseAuthService> FirebaseAuthSection::requireClient() {
    if (!m_client) StyledDialog::showError(this, notSignedInMessage);
    return m_client;
}

// Runs once, from the constructor. A missing token ends the check quietly; the user is told when a
// button first needs the client.
QCoro::Task<void> FirebaseAuthSection::initializeAuthService() {
    const GoogleClients clients = m_app.google();
    const QString projectId = *m_firebaseProjectId;
    const UserAction::Outcome<std::optional<QString>> token =
        co_await UserAction::settle(this, clients.signInService().getToken());
    // This test has to come before any member is touched, because the section may have been
    // destroyed during the await.
    if (token.ownerGone) co_return;
    // The first test covers a token call that gave no result, the second a call that succeeded but
    // found no token. In both cases m_client stays empty.
    if (!token.value || !*token.value) {
        m_ready = true;
        co_return;
    }
    // Set before the project is probed, so a failed probe still leaves the authentication button
    // working.
    m_client = clients.firebaseAuthService(projectId);
    const UserAction::Outcome<FirebaseManagementApi::Json> probe =
        co_await UserAction::settle(this, [&] { return clients.firebaseManagementApi().getProject(projectId); });
    if (probe.ownerGone) co_return;
    m_ready = true;
    // On failure the flags stay false and the buttons keep their first look, even when the record
    // says a feature is on.
    if (probe.failed()) {
        printToConsole(QStringLiteral("Error: ") + probe.errorText());
        co_return co_await reportRequestFailure(clients, probe.error);
    }
    const Project &project = *m_project;
    // The values are assigned by position and must follow the field order of Flags: auth,
    // emailPassword, google, apple.
    m_flags = {project.*m_fields.authEnabled, project.*m_fields.emailPasswordEnabled, project.*m_fields.googleEnabled,
               project.*m_fields.appleEnabled};
    refreshButtons();
}

// Success means either that the project was just switched on or that it already had
// authentication. Both set m_flags.auth, and the redraw then unlocks the provider buttons.
QCoro::Task<void> FirebaseAuthSection::enableAuth() {
    const std::optional<FirebaseAuthService> client = requireClient();
    if (!client) co_return;
    const GoogleClients clients = m_app.google();
    const QString words = QStringLiteral("Failed to enable authentication: ");
    const std::optional<bool> alreadyEnabled =
        co_await UserAction::result(this, switchOnAuth(*client), requestFailure(clients, words));
    // An empty result means there is no answer to act on, which differs from a result holding
    // false. The flag must stay as it is in that case.
    if (!alreadyEnabled) co_return;
    m_flags.auth = true;
    refreshButtons();
    if (!*alreadyEnabled) co_return;
    co_await UserAction::run(this, saveProjectField(*m_app.projects, m_project, m_fields.authEnabled, true),
                             dialogFailure(words));
}

QCoro::Task<void> FirebaseAuthSection::enableEmailPassword() {
    const std::optional<FirebaseAuthService> client = requireClient();
    if (!client) co_return;
    // Request and record write form one action: if either throws, the same dialog appears and the
    // flag below stays unset, so the button can be pressed again.
    if (!co_await UserAction::run(
            this,
            [&] {
                return enableThenSave(client->enableEmailPasswordAuth(), m_app.projects, m_project,
                                      m_fields.emailPasswordEnabled);
            },
            dialogFailure(QStringLiteral("Failed to enable email/password authentication: "))))
        co_return;
    m_flags.emailPassword = true;
    refreshButtons();
}

// Works in three steps: save the client id, send id and secret to Google, then record the provider
// as on. The fields are read before the first await, so edits made while the request runs do not
// change what is sent.
QCoro::Task<void> FirebaseAuthSection::enableGoogleSignIn() {
    const QString clientId = m_googleClientId->text();
    if (clientId.isEmpty())
        co_return (void) StyledDialog::showError(this, QStringLiteral("Please enter Google Client ID"));
    // Google refuses a Google provider without its client secret.
    const QString clientSecret = m_googleSecret->text();
    // The cast to void lets one statement show the message and leave, since co_return in a
    // Task<void> accepts no other kind of expression.
    if (clientSecret.isEmpty())
        co_return (void) StyledDialog::showError(this, QStringLiteral("Please enter Google Secret Key"));
    const std::optional<FirebaseAuthService> client = requireClient();
    if (!client) co_return;
    const GoogleClients clients = m_app.google();
    // These locals replace the members for the steps that may run after the section is gone.
    // `fields` binds to the object m_fields refers to, not to the member itself.
    Projects *projects = m_app.projects;
    const ProjectPtr project = m_project;
    const EnvironmentFields &fields = m_fields;
    const QString words = QStringLiteral("Failed to enable Google Sign-In: ");
    // The client id is kept whatever Google answers next.
    if (!co_await UserAction::run(
            this, saveProjectField(*projects, project, fields.googleClientId, std::optional<QString>(clientId)),
            dialogFailure(words)))
        co_return;
    // The outcome is settled instead of run because success and a closed section must be told
    // apart: the record still has to be written when both are true.
    const UserAction::Outcome<UserAction::Done> sent =
        co_await UserAction::settle(this, [&] { return client->enableGoogleSignIn(clientId, clientSecret); });
    // The error is shown only while the section exists, as the report needs it as its owner.
    if (sent.error) {
        if (!sent.ownerGone) UserAction::show(this, sent.error, requestFailure(clients, words));
        co_return;
    }
    // Google has the provider now: the record says so even when the section closed meanwhile.
    QCoro::Task<void> saving = saveProjectField(*projects, project, fields.googleEnabled, true);
    // A QCoro task starts when it is created, so the write is already under way. With the section
    // gone it is awaited without touching `this`, and the flag and button updates are skipped.
    if (sent.ownerGone) co_return co_await std::move(saving);
    m_flags.google = true;
    refreshButtons();
    co_await UserAction::run(this, std::move(saving), dialogFailure(words));
}

// The three fields must be filled before a client is even asked for, so a form error is reported
// ahead of a missing sign-in. The project's bundle id is sent along as a list of one entry.
QCoro::Task<void> FirebaseAuthSection::enableAppleSignIn() {
    const QString clientId = m_appleClientId->text();
    const QString keyId = m_appleKeyId->text();
    const QString teamId = m_appleTeamId->text();
    if (clientId.isEmpty() || keyId.isEmpty() || teamId.isEmpty())
        co_return (void) StyledDialog::showError(this, QStringLiteral("Please fill all Apple Sign-In fields"));
    const std::optional<FirebaseAuthService> client = requireClient();
    if (!client) co_return;
    if (!co_await UserAction::run(
            this,
            [&] {
                return enableThenSave(
                    client->enableAppleSignIn(clientId, keyId, teamId, QStringList(m_project->bundleId)),
                    m_app.projects, m_project, m_fields.appleEnabled);
            },
            dialogFailure(QStringLiteral("Failed to enable Apple Sign-In: "))))
        co_return;
    m_flags.apple = true;
    refreshButtons();
}

// Reads the SHA-1 and SHA-256 fingerprints from the project's keystore and sends them to the
// environment's Android app. It builds its own API client from the context and does not depend on
// m_client.
QCoro::Task<void> FirebaseAuthSection::updateShaCertificates() {
    const GoogleClients clients = m_app.google();
    LoadingOverlay *overlay = clients.platform().loadingOverlay;
    // The keystore is found by the slug of the project's name, so the file has to carry that same
    // slug. These values are copied before the first await, so the steps after it do not read them
    // from the section.
    const QString keystore = CodeGeneratorService::slug(m_project->name);
    const QString folder = m_project->path;
    const std::optional<QString> androidAppId = (*m_project).*m_fields.androidAppId;
    const QString environment = environmentName(m_environment).toUpper();
    overlay->show(QStringLiteral("Updating SHA Certificates"));
    UserAction::Outcome<ShaFingerprints> read = co_await UserAction::settle(this, [&] {
        return FirebaseManagementApi::getSHACertificates(folder, keystore,
                                                         UploadKeystore(folder, keystore).storePassword());
    });
    // The overlay comes from the platform, not from the section. It is dismissed before the
    // ownerGone test so that a failed read does not leave it up after the section has closed.
    if (read.error) {
        printToConsole(read.errorText());
        overlay->dismiss();
    }
    if (read.ownerGone) co_return;
    if (read.error) co_return overlay->showError(kShaFailure + read.errorText());
    // Checked after the keystore has been read, so a keystore error is the one reported when both
    // are wrong. The id must be present before it is dereferenced for the upload.
    if (!androidAppId)
        co_return overlay->showError(kShaFailure +
                                     QStringLiteral("no Android app is chosen for the %1 environment (Firebase Config)")
                                         .arg(environment));
    if (!co_await UserAction::run(
            this,
            [&] {
                return clients.firebaseManagementApi().addSHACertificates(*m_firebaseProjectId, *androidAppId,
                                                                          read.value->sha1, read.value->sha256);
            },
            requestFailure(clients, kShaFailure)))
        co_return;
    overlay->showSuccess(QStringLiteral("SHA Certificates stored successfully"));
}

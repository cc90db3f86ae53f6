/*
 * Runs the two "pendrel auth" subcommands as coroutines, which one blocking call at the end drives
 * to an exit code. authCommand parses the options and sends "login" to its own coroutine, which
 * needs no project; anything else goes to runReadingProject together with the name "sha" and its
 * handler. login listens for links before it prints the address, waits for one outcome and then
 * writes the token to the credential store. sha takes both fingerprints from the keystore before
 * it opens the Google session, and prints them once the upload has returned.
 */
#include "base/block_on.h"
#include "base/console.h"
#include "base/errors.h"
#include "cli/command_line.h"
#include "cli/headless_google.h"
#include "cli/project_target.h"
#include "cli/sign_in_wait.h"
#include "cli/workspace_commands.h"
#include "models/environment_fields.h"
#include "platform/keychain_credential_store.h"
#include "platform/qsettings_preferences_store.h"
#include "platform/single_instance.h"
#include "services/code_generator_service.h"
#include "services/google_sign_in_service.h"
#include "services/upload_keystore.h"

namespace {

const QString kUsage = QStringLiteral("usage: pendrel auth login [--timeout SECONDS]\n"
                                      "       pendrel auth sha KEY --env dev|prod\n"
                                      "  login  signs in to Google: prints the sign-in address (open it in any\n"
                                      "         browser), then waits for the sign-in link that the browser hands\n"
                                      "         back to Pendrel (default: 300 seconds) and keeps the access token in\n"
                                      "         the credential store. Exit 0 when signed in, 1 when Google refused\n"
                                      "         or no link came in time. Needs the Pendrel window closed: the\n"
                                      "         window receives the links while it runs.\n"
                                      "  sha    reads the SHA-1 and SHA-256 fingerprints of the upload keystore\n"
                                      "         <folder>/<slug>.jks of project KEY (alias <slug>, its password from\n"
                                      "         android/key.properties) and uploads both to the environment's\n"
                                      "         Android app; prints them as \"sha1 HEX\" and \"sha256 HEX\".\n"
                                      "         The access token comes from PENDREL_ACCESS_TOKEN, else the\n"
                                      "         credential store.\n");

// The usage text states the 300 seconds on its own, so a change here needs the same change there.
constexpr int kDefaultLoginSeconds = 300;
constexpr int kMaxLoginSeconds = 3600;

// The coroutine keeps only a reference to the command line, so the caller must hold it until the
// task ends; authCommand does so by awaiting the task while its own frame owns the object.
QCoro::Task<int> login(const CommandLine &line) {
    // The word "login" is itself the first positional argument, so a size of 1 means that nothing
    // follows it.
    if (line.positional().size() != 1) co_return line.usageError(QStringLiteral("login takes no argument"));
    // Both subcommands share one option list in the parser, which therefore lets --env through;
    // each subcommand turns away the other's option itself.
    if (line.has("--env")) co_return line.usageError(QStringLiteral("login takes no option --env"));
    bool valid = true;
    // Text that is not a whole number, such as "5m" or an empty value, makes toInt clear the flag.
    // Without the option the flag stays true and the default applies.
    const int seconds = line.has("--timeout") ? line.value("--timeout").toInt(&valid) : kDefaultLoginSeconds;
    // Both ends are included: 1 and 3600 pass, while 0 and 3601 are usage errors with exit code 2,
    // before anything is opened.
    if (!valid || seconds < 1 || seconds > kMaxLoginSeconds)
        co_return line.usageError(QStringLiteral("--timeout takes whole seconds from 1 to %1").arg(kMaxLoginSeconds));
    const std::chrono::milliseconds limit = std::chrono::seconds(seconds);

    // Listening starts before the address is shown, so a quick browser cannot hand back a link
    // that nobody receives. When another process already receives the links, the command ends with
    // exit code 1 and prints no address.
    SingleInstance links;
    if (!links.listen())
        co_return line.failure(QStringLiteral("cannot receive the sign-in link: a Pendrel window (or another "
                                              "\"pendrel auth login\") receives them now; sign in from the "
                                              "window, or close it and try again"));
    const Settings settings = Settings::fromEnvironment();
    PendingSignIn pending(limit);
    // The platform structure holds just the addresses of these two stores. They are declared ahead
    // of it and of the service, so they are destroyed after both; keep that order.
    KeychainCredentialStore credentials;
    QSettingsPreferencesStore preferences;
    PlatformServices platform;
    platform.credentials = &credentials;
    platform.preferences = &preferences;
    const GoogleSignInService service(settings, platform, pending);
    printToConsole(QStringLiteral("Open this address in a browser and sign in to Google:"));
    // The address goes out through printData as a line of its own, apart from the prompts, so that
    // a script can pick it up. Full encoding leaves no spaces or raw characters that would break
    // the address when it is copied. The call to begin() comes before the wait because its result
    // is part of the address.
    CommandLine::printData(
        service.buildAuthUri(service.createSignInArgs(pending.begin())).toString(QUrl::FullyEncoded));
    printToConsole(QStringLiteral("Waiting up to %1 s for the sign-in link (Ctrl-C gives up)...").arg(seconds));

    SignInWait wait(links, pending, settings.allowLinksWithoutState);
    // A timeout and a refusal both leave with exit code 1 before a token is read; only SignedIn
    // falls out of the switch to the code that stores it.
    switch (co_await wait.wait(limit)) {
    case SignInWait::Outcome::TimedOut:
        co_return line.failure(
            QStringLiteral("no sign-in link came within %1 s; run pendrel auth login again").arg(seconds));
    case SignInWait::Outcome::Refused:
        co_return line.failure(QStringLiteral("Google refused the sign-in: ") + wait.refusal());
    case SignInWait::Outcome::SignedIn:
        break;
    }
    const TokenStorage storage(credentials, preferences);
    const QString token = wait.token();
    // Stays empty when both writes succeed. An exception from the first write skips the second;
    // one from the second leaves the first key already written, and the command still reports a
    // failure.
    std::optional<QString> failure;
    try {
        // The same token is kept under both keys, so the two entries have to be written together.
        co_await storage.write(TokenStorage::apiTokenKey, token);
        co_await storage.write(TokenStorage::userTokenKey, token);
    } catch (const std::exception &error) {
        failure = errorText(error);
    }
    if (failure)
        co_return line.failure(QStringLiteral("signed in, but the token could not be kept in the credential store: ") +
                               *failure);
    printToConsole(QStringLiteral("Signed in to Google."));
    co_return ExitCode::ok;
}

QCoro::Task<int> sha(const CommandLine &line, ProjectPtr project, Environment environment) {
    // The fields are pointers to members of the project, so the environment selects which member
    // is read and one body serves both dev and prod.
    const EnvironmentFields &fields = EnvironmentFields::of(environment);
    const std::optional<QString> firebaseProjectId = (*project).*fields.firebaseProjectId;
    const std::optional<QString> androidAppId = (*project).*fields.androidAppId;
    // Both bindings are checked before the keystore is read or a Google session is opened, so a
    // project that is not set up ends here with a message naming the environment.
    if (!firebaseProjectId)
        co_return line.failure(
            QStringLiteral("no Firebase project is bound to the %1 environment").arg(environmentName(environment)));
    if (!androidAppId)
        co_return line.failure(
            QStringLiteral("no Android app is chosen for the %1 environment").arg(environmentName(environment)));
    // This slug is both the keystore's file name and the alias inside it, so the project's name
    // decides which keystore is read.
    const QString keystore = CodeGeneratorService::slug(project->name);
    // The store password is an argument, so it is read before the fingerprint call starts.
    const ShaFingerprints fingerprints = co_await FirebaseManagementApi::getSHACertificates(
        project->path, keystore, UploadKeystore(project->path, keystore).storePassword());
    const std::unique_ptr<HeadlessGoogle> google = co_await HeadlessGoogle::open();
    co_await google->firebaseManagementApi().addSHACertificates(*firebaseProjectId, *androidAppId, fingerprints.sha1,
                                                                fingerprints.sha256);
    // Printing comes last: if the upload throws, standard output holds no fingerprints that could
    // be taken for uploaded ones.
    CommandLine::printData(QStringLiteral("sha1 ") + fingerprints.sha1);
    CommandLine::printData(QStringLiteral("sha256 ") + fingerprints.sha256);
    co_return ExitCode::ok;
}

QCoro::Task<int> authCommand(QStringList args) {
    CommandLine line(QStringLiteral("auth"), kUsage, {"--env", "--timeout"});
    if (const auto code = line.parse(args)) co_return *code;
    // value(0) gives an empty string when there is no positional argument, so a bare "pendrel
    // auth" is not a login and takes the project path below.
    if (line.positional().value(0) == u"login") co_return co_await login(line);
    if (line.has("--timeout")) co_return line.usageError(QStringLiteral("sha takes no option --timeout"));
    co_return co_await runReadingProject(line, QStringLiteral("sha"), sha);
}

} // namespace

int runAuthCommand(const QStringList &args) { return blockOn(authCommand(args)); }

/*
 * Takes the token from the environment and turns to the stores only when that is empty. Both
 * read() forms end in readStored(), one with the system's stores and one with the caller's. A
 * store that fails and a store without a token give different messages.
 */
#include "cli/access_token.h"

#include "base/errors.h"
#include "platform/keychain_credential_store.h"
#include "platform/qsettings_preferences_store.h"
#include "platform/token_storage.h"
#include "services/google_sign_in_service.h"

namespace {

const QString kHowToSignIn = QStringLiteral("sign in to Google from the Pendrel window, or set %1 to an access token")
                                 .arg(QLatin1String(AccessToken::environmentVariable));

// The coroutine keeps only the pointers, so both stores must live until the task has finished.
QCoro::Task<QString> readStored(CredentialStore *credentials, PreferencesStore *preferences) {
    const QString fromEnvironment = qEnvironmentVariable(AccessToken::environmentVariable);
    if (!fromEnvironment.isEmpty()) co_return fromEnvironment;
    std::optional<QString> stored;
    try {
        stored = co_await TokenStorage(*credentials, *preferences).read(GoogleSignInService::tokenKey);
    } catch (const std::exception &error) {
        // Takes the bare message where there is one, so that no "Exception: " prefix lands in the
        // middle of the new sentence.
        const auto *known = dynamic_cast<const Exception *>(&error);
        throw Exception(
            QStringLiteral("No Google access token: the credential store could not be read (%1); set %2 "
                           "to an access token instead")
                .arg(known ? known->message() : errorText(error), QLatin1String(AccessToken::environmentVariable)));
    }
    if (!stored || stored->isEmpty()) throw Exception(QStringLiteral("Not signed in to Google: ") + kHowToSignIn);
    co_return *stored;
}

// The stores live in this coroutine's frame, and awaiting here keeps them alive. Returning
// readStored()'s task directly would leave it with pointers to destroyed stores.
QCoro::Task<QString> readSystemStores() {
    KeychainCredentialStore credentials;
    QSettingsPreferencesStore preferences;
    co_return co_await readStored(&credentials, &preferences);
}

} // namespace

QCoro::Task<QString> AccessToken::read() { return readSystemStores(); }

QCoro::Task<QString> AccessToken::read(CredentialStore &credentials, PreferencesStore &preferences) {
    return readStored(&credentials, &preferences);
}

/*
 * Builds the OAuth address, opens it in the browser and stores the token that comes back. signIn()
 * registers a state with PendingSignIn, and buildAuthUri() puts it into the query together with
 * the scopes and a new nonce. The token arrives separately through saveToken(), and requireToken()
 * reads it back. The storage and sign-in members pass copies to free coroutines, so a suspended
 * task does not depend on the service object that started it.
 */
#include "services/google_sign_in_service.h"

#include "platform/sign_in_prompt.h"
#include "platform/url_opener.h"
#include "base/console.h"
#include "base/errors.h"
#include "services/pending_sign_in.h"
#include "services/random_text.h"

#include <QStringList>

namespace {

constexpr QStringView nonceAlphabet = u"0123456789ABCDEFGHIJKLMNOPQRSTUVXYZabcdefghijklmnopqrstuvwxyz-._";
constexpr int nonceLength = 32;

QString scopes() {
    const QStringList names = {QStringLiteral("cloud-platform"), QStringLiteral("cloud-platform.read-only"),
                               QStringLiteral("firebase"), QStringLiteral("service.management"),
                               QStringLiteral("cloudplatformprojects")};
    QStringList urls;
    for (const QString &name : names) urls << QStringLiteral("https://www.googleapis.com/auth/") + name;
    // OAuth takes the scopes as one space-separated value; formEncode() later turns those spaces
    // into '+'.
    return urls.join(u' ');
}

// Form encoding: letters, digits and - . _ ~ stay, a space becomes '+',
// everything else is percent-encoded as UTF-8.
QByteArray formEncode(const QString &text) {
    // The space is exempted here and replaced afterwards. A literal '+' has become %2B by then, so
    // the two stay distinct: "a b+c" gives "a+b%2Bc".
    QByteArray encoded = text.toUtf8().toPercentEncoding(" ");
    encoded.replace(' ', '+');
    return encoded;
}

QCoro::Task<std::optional<QString>> readToken(TokenStorage storage) {
    try {
        co_return co_await storage.read(GoogleSignInService::tokenKey);
    } catch (const std::exception &error) {
        printToConsole(QStringLiteral("Error retrieving token: ") + errorText(error));
        co_return std::nullopt;
    }
}

QCoro::Task<void> writeToken(TokenStorage storage, QString token) {
    try {
        co_await storage.write(GoogleSignInService::tokenKey, token);
    } catch (const std::exception &error) {
        printToConsole(QStringLiteral("Error saving token: ") + errorText(error));
        // Unlike in readToken(), the error goes on, because the caller must not take an unsaved
        // token for a finished sign-in.
        throw;
    }
}

QCoro::Task<void> openSignInPage(GoogleSignInService service, UrlOpener *opener, SignInPrompt *prompt,
                                 PendingSignIn *pending) {
    // The sign-in is registered before the browser opens, so even a quick answer finds it pending,
    // and the address needs the state anyway.
    const QString state = pending->begin();
    const QUrl address = service.buildAuthUri(service.createSignInArgs(state));
    const bool opened = opener->openUrl(address);
    if (prompt) {
        // Without a browser the address is still shown, to be opened by hand.
        if (!opened) printToConsole(QStringLiteral("No browser took the sign-in address; it is shown to copy"));
        // The callback carries its own copy of the state, so cancelling names this sign-in and not
        // whichever is current by then.
        prompt->showWaiting(address, opened, [pending, state] { pending->cancel(state); });
        co_return;
    }
    if (opened) co_return;
    // With neither a browser nor a prompt nobody can complete this sign-in, so it is withdrawn
    // before the error is thrown.
    pending->cancel(state);
    const Exception failure(QStringLiteral("Could not launch URL"));
    printToConsole(QStringLiteral("Error during sign-in: ") + failure.toString());
    throw failure;
}

QCoro::Task<QString> requireStoredToken(GoogleSignInService service) {
    const std::optional<QString> token = co_await service.getToken();
    if (!token || token->isEmpty()) throw Exception(QStringLiteral("No access token available"));
    co_return *token;
}

QCoro::Task<void> signInUnwatched(GoogleSignInService service) {
    try {
        co_await service.signIn();
    } catch (const std::exception &) {
    }
}

} // namespace

GoogleSignInService::GoogleSignInService(Settings settings, PlatformServices platform, PendingSignIn &pendingSignIn)
    : m_settings(std::move(settings)), m_platform(platform), m_pendingSignIn(&pendingSignIn) {}

QCoro::Task<void> GoogleSignInService::signIn() const {
    return openSignInPage(*this, m_platform.urlOpener, m_platform.signInPrompt, m_pendingSignIn);
}

// The task is dropped on purpose: a QCoro coroutine starts at once and runs on without its Task
// object.
void GoogleSignInService::startSignIn() const { signInUnwatched(*this); }

QCoro::Task<std::optional<QString>> GoogleSignInService::getToken() const {
    return readToken(TokenStorage(*m_platform.credentials, *m_platform.preferences));
}

QCoro::Task<QString> GoogleSignInService::requireToken() const { return requireStoredToken(*this); }

QCoro::Task<void> GoogleSignInService::saveToken(QString token) const {
    return writeToken(TokenStorage(*m_platform.credentials, *m_platform.preferences), std::move(token));
}

GoogleSignInArgs GoogleSignInService::createSignInArgs(QString state) const {
    // OpenID Connect requires a nonce when the implicit flow asks for an id_token, hence a new one
    // for each request.
    return GoogleSignInArgs{
        .clientId = m_settings.oauthClientId,
        .scope = scopes(),
        .responseType = QStringLiteral("token id_token"),
        .prompt = QStringLiteral("select_account consent"),
        .nonce = generateNonce(),
        .redirectUri = m_settings.redirectUri,
        .state = std::move(state),
    };
}

QUrl GoogleSignInService::buildAuthUri(const GoogleSignInArgs &args) const {
    const std::pair<const char *, const QString *> parameters[] = {
        {"scope", &args.scope},
        {"response_type", &args.responseType},
        {"redirect_uri", &args.redirectUri},
        {"client_id", &args.clientId},
        {"nonce", &args.nonce},
        {"prompt", &args.prompt},
        {"state", &args.state},
    };
    QByteArray query;
    for (const auto &[name, value] : parameters) {
        if (!query.isEmpty()) query += '&';
        query += QByteArray(name) + '=' + formEncode(*value);
    }
    QUrl uri(m_settings.oauthAuthUrl);
    // The query is already percent-encoded ASCII, so Latin-1 loses nothing and StrictMode leaves
    // the escapes as they are. It replaces any query that the configured address has.
    uri.setQuery(QString::fromLatin1(query), QUrl::StrictMode);
    return uri;
}

QString GoogleSignInService::generateNonce() {
    return randomText(*QRandomGenerator::system(), nonceAlphabet, nonceLength);
}

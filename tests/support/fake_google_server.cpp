/*
 * Serves scripted answers over a local HTTP socket and keeps a log of what arrived. A request
 * passes the token, Content-Type and contract checks first; once it clears them, the next scripted
 * answer for its method and decoded path is taken, checked against the response schemas of the
 * matched methods, and sent or held open. Scripts, log and check switches live in the server
 * object and are used from the event loop, so scripts must be in place before a request comes in
 * and the test must keep processing events.
 */
#include "support/fake_google_server.h"

#include "support/google_contracts.h"

#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

QByteArray methodName(QHttpServerRequest::Method method) {
    switch (method) {
    case QHttpServerRequest::Method::Get:
        return "GET";
    case QHttpServerRequest::Method::Post:
        return "POST";
    case QHttpServerRequest::Method::Patch:
        return "PATCH";
    case QHttpServerRequest::Method::Put:
        return "PUT";
    case QHttpServerRequest::Method::Delete:
        return "DELETE";
    default:
        return "OTHER";
    }
}

// The query string is not part of the key, so GET /v1/projects?pageSize=5 draws from the same
// queue as GET /v1/projects.
QString scriptKey(const QByteArray &method, const QString &path) { return QString::fromLatin1(method) + u' ' + path; }

// Google's error body: {"error": {"code", "message", "status"}}.
FakeGoogleServer::Answer googleError(int code, const char *status, const QString &message) {
    const nlohmann::ordered_json body = {
        {"error", {{"code", code}, {"message", message.toStdString()}, {"status", status}}}};
    return {code, QByteArray::fromStdString(body.dump())};
}

} // namespace

// When a header is repeated, the first value wins.
QByteArray FakeGoogleServer::Request::header(const QByteArray &name) const {
    for (const auto &[key, value] : headers)
        if (key.compare(name, Qt::CaseInsensitive) == 0) return value;
    return {};
}

// Throws on a body that is not JSON, an empty one included.
nlohmann::ordered_json FakeGoogleServer::Request::json() const {
    return nlohmann::ordered_json::parse(body.constData(), body.constData() + body.size());
}

FakeGoogleServer::FakeGoogleServer() {
    m_server.setMissingHandler([this](const QHttpServerRequest &request, QHttpServerResponder &&responder) {
        Request recorded{methodName(request.method()),
                         request.url().path(),
                         request.url().path(QUrl::FullyEncoded),
                         request.url().query(QUrl::FullyEncoded),
                         request.headers(),
                         request.body(),
                         {}};
        // This has to run before the answer check, because it also fills in recorded.methods. A
        // refused request takes nothing from the script: after a 401, the retry still gets the
        // first queued answer.
        const std::optional<Answer> refusal = refusalOf(recorded);
        const Answer answer = refusal ? *refusal : answerFor(recorded.method, recorded.path);
        // A mismatch here is only reported; the scripted answer still goes out as it stands.
        if (const GoogleContracts *contracts = GoogleContracts::installed(); contracts && m_contracts && !refusal) {
            if (const QString violation = contracts->checkAnswer(recorded.methods, answer.status, answer.body);
                !violation.isEmpty())
                report(QStringLiteral("%1 %2: %3").arg(QString::fromLatin1(recorded.method), recorded.path, violation));
        }
        // The log entry is added before the answer leaves, so held requests show up in requests()
        // too. It must follow the checks above, as the move empties recorded.
        m_requests.append(std::move(recorded));
        if (answer.hold) {
            m_held.push_back(std::make_unique<QHttpServerResponder>(std::move(responder)));
            return;
        }
        responder.write(answer.body, "application/json", static_cast<QHttpServerResponder::StatusCode>(answer.status));
    });
    m_port = m_server.listen(QHostAddress::LocalHost, 0);
    if (m_port == 0) throw std::runtime_error("fake Google server could not listen");
}

// The token is tested first, so a request with a wrong token gets a plain 401 and no violation is
// reported, whatever else is wrong with it. The other two checks report and answer 400.
std::optional<FakeGoogleServer::Answer> FakeGoogleServer::refusalOf(Request &request) {
    if (request.header("Authorization") != "Bearer " + m_token)
        return googleError(401, "UNAUTHENTICATED",
                           QStringLiteral("Request had invalid authentication credentials. Expected OAuth 2 access "
                                          "token, login cookie or other valid authentication credential."));
    // A prefix match lets parameters such as a charset follow the media type; requests without a
    // body need no Content-Type.
    if (!request.body.isEmpty() && !request.header("Content-Type").startsWith("application/json")) {
        const QString violation = QStringLiteral("%1 %2 sends a body with Content-Type '%3'")
                                      .arg(QString::fromLatin1(request.method), request.path,
                                           QString::fromLatin1(request.header("Content-Type")));
        report(violation);
        return googleError(400, "INVALID_ARGUMENT", violation);
    }
    const GoogleContracts *contracts = GoogleContracts::installed();
    if (!contracts || !m_contracts) return std::nullopt;
    // The path goes in as sent, so an encoded slash (%2F) stays inside its segment when matched
    // against the published paths.
    GoogleContracts::Verdict verdict =
        contracts->checkRequest(request.method, request.encodedPath, request.query, request.body);
    request.methods = std::move(verdict.methods);
    if (verdict.violation.isEmpty()) return std::nullopt;
    report(verdict.violation);
    return googleError(400, "INVALID_ARGUMENT", verdict.violation);
}

void FakeGoogleServer::report(const QString &violation) const {
    if (m_report)
        m_report(violation);
    else
        ADD_FAILURE() << "Google's published API definitions refuse a request or answer: " << violation.toStdString();
}

QString FakeGoogleServer::url() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_port); }

// Replaces whatever is left of an earlier script for the same method and path rather than adding
// to it.
void FakeGoogleServer::script(const QByteArray &method, const QString &path, QList<Answer> answers) {
    m_scripts[scriptKey(method, path)] = std::move(answers);
}

FakeGoogleServer::Answer FakeGoogleServer::answerFor(const QByteArray &method, const QString &path) {
    QList<Answer> &answers = m_scripts[scriptKey(method, path)];
    if (answers.isEmpty()) return Answer{404, "no script for " + scriptKey(method, path).toUtf8()};
    // Only a list with more than one answer shrinks: A, B, C come out as A, B, C, C, since the
    // last one stays in the list.
    return answers.size() > 1 ? answers.takeFirst() : answers.first();
}

namespace {

FakeGoogleServer::Answer jsonAnswer(const nlohmann::ordered_json &body, int status = 200) {
    return {status, QByteArray::fromStdString(body.dump())};
}

// Base64 of the text without its trailing "=", as the Firebase API may send it.
std::string unpaddedBase64(const QByteArray &text) {
    // Up to two padding characters come off: "{}" encodes to "e30=" and is returned as "e30".
    QByteArray encoded = text.toBase64();
    while (encoded.endsWith('=')) encoded.chop(1);
    return encoded.toStdString();
}

} // namespace

// A test that wants a different answer for one of these paths must call script() after this, since
// seeding overwrites what was there.
void FakeGoogleServer::seedWorkspace() {
    using Json = nlohmann::ordered_json;
    script("GET", "/v1/projects",
           jsonAnswer(
               {{"projects",
                 {{{"name", "Acme Shop"}, {"projectId", "acme-shop-dev"}, {"labels", {{"firebase", "enabled"}}}},
                  {{"name", "Legacy Billing"}, {"projectId", "legacy-billing"}, {"labels", {{"firebase", "disabled"}}}},
                  {{"name", "Sandbox"}, {"projectId", "sandbox-1234"}},
                  {{"name", "Odd Labels"}, {"projectId", "odd-labels"}, {"labels", "firebase"}}}}}));
    script("POST", "/v1/projects", jsonAnswer({{"name", "operations/cp.create"}}));
    script("GET", "/v1/operations/cp.create", jsonAnswer({{"done", true}}));
    script("GET", "/v1beta1/projects",
           jsonAnswer({{"results",
                        {{{"projectId", "acme-shop-dev"}, {"displayName", "Acme Shop Dev"}},
                         {{"projectId", "acme-shop-prod"}, {"displayName", "Acme Shop"}},
                         {{"projectId", "trailmate-dev"}, {"displayName", "Trailmate Dev"}}}}}));
    // Each Firebase project on its own (the authentication section's access probe).
    for (const char *id : {"acme-shop-dev", "acme-shop-prod", "trailmate-dev"})
        script("GET", QStringLiteral("/v1beta1/projects/") + id, jsonAnswer({{"projectId", id}}));

    // Null marks a value the app lacks: a null displayName or idKey keeps that field out of the
    // listing, and a web app needs no file name because its config takes the other branch below.
    struct App {
        const char *project, *collection, *appId, *displayName, *idKey, *idValue, *fileName;
    };
    const App apps[] = {
        {"acme-shop-dev", "iosApps", "1:111:ios:aa01", "Acme Shop Dev", "bundleId", "com.acme.shop.dev",
         "GoogleService-Info.plist"},
        {"acme-shop-dev", "iosApps", "1:111:ios:aa02", nullptr, "bundleId", "com.acme.shop.dev.widget",
         "GoogleService-Info.plist"},
        {"acme-shop-dev", "androidApps", "1:111:android:bb01", "Acme Shop Dev", "packageName", "com.acme.shop.dev",
         "google-services.json"},
        {"acme-shop-dev", "webApps", "1:111:web:cc01", "Acme Shop Web", nullptr, nullptr, nullptr},
        {"acme-shop-prod", "iosApps", "1:222:ios:dd01", "Acme Shop", "bundleId", "com.acme.shop",
         "GoogleService-Info.plist"},
    };
    // Gathers the apps under their listing path, since one path can have several: the two iOS apps
    // of acme-shop-dev end up in one "apps" array. Scripting inside the loop before the array is
    // complete would need a rewrite for the second app.
    QHash<QString, Json> lists;
    for (const App &app : apps) {
        Json entry = {{"appId", app.appId}};
        if (app.displayName) entry["displayName"] = app.displayName;
        if (app.idKey) entry[app.idKey] = app.idValue;
        const QString base = QStringLiteral("/v1beta1/projects/%1/%2").arg(app.project, app.collection);
        lists[base]["apps"].push_back(entry);
        const QByteArray contents = QStringLiteral("{\n  \"project_id\": \"%1\",\n  \"app_id\": \"%2\"\n}\n")
                                        .arg(app.project, app.appId)
                                        .toUtf8();
        // A web app's config is the firebaseConfig object itself; Android and
        // iOS apps answer a file.
        const Json config =
            QLatin1String(app.collection) == QLatin1String("webApps")
                ? Json{{"projectId", app.project},
                       {"appId", app.appId},
                       {"apiKey", "AIzaFakeWebKey"},
                       {"authDomain", std::string(app.project) + ".firebaseapp.com"},
                       {"storageBucket", std::string(app.project) + ".appspot.com"},
                       {"messagingSenderId", "111"},
                       {"measurementId", "G-FAKE111"}}
                : Json{{"configFilename", app.fileName}, {"configFileContents", unpaddedBase64(contents)}};
        script("GET", base + u'/' + app.appId + QStringLiteral("/config"), jsonAnswer(config));
    }
    for (auto it = lists.begin(); it != lists.end(); ++it) script("GET", it.key(), jsonAnswer(it.value()));
    for (const char *collection : {"iosApps", "androidApps", "webApps"}) {
        const QString list = QStringLiteral("/v1beta1/projects/%1/") + QLatin1String(collection);
        // Only the iOS listing of acme-shop-prod came from the table; without this test its answer
        // would be replaced by an empty object.
        if (!lists.contains(list.arg("acme-shop-prod")))
            script("GET", list.arg("acme-shop-prod"), jsonAnswer(Json::object()));
        script("GET", list.arg("trailmate-dev"), jsonAnswer(Json::object()));
        script("GET", list.arg("pulse-dev-8c1f"),
               jsonAnswer({{"error", {{"code", 500}, {"message", "Internal error"}}}}, 500));
        const QString platform = QString::fromLatin1(collection).chopped(4).toLower();
        const QString operation = QStringLiteral("operations/add-") + platform;
        script("POST", list.arg("acme-shop-dev"), jsonAnswer({{"name", operation.toStdString()}}));
        // One queue serves each platform and a new POST does not rewind it, so once a first add
        // has been polled to the end, a second app for that platform is done on its first status
        // request.
        script("GET", QStringLiteral("/v1beta1/") + operation,
               {jsonAnswer({{"done", false}}), jsonAnswer({{"done", false}}),
                jsonAnswer({{"done", true}, {"response", {{"appId", "new"}}}})});
    }
    for (const char *project : {"legacy-billing", "sandbox-1234", "odd-labels"})
        script("POST", QStringLiteral("/v1beta1/projects/%1:addFirebase").arg(project),
               jsonAnswer({{"name", "operations/add-firebase"}}));
    // The three projects share this operation and its queue; after one has been followed to the
    // end, the others finish on their first status request.
    script("GET", "/v1beta1/operations/add-firebase",
           {jsonAnswer({{"done", false}}), jsonAnswer({{"done", false}}), jsonAnswer({{"done", true}})});
}

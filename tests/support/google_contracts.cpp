/*
 * Decides whether a request or answer fits the installed API definitions. The JSON document is
 * read once per process and turned into methods, each with a verb, a path pattern and the
 * parameters and schemas it takes. checkRequest() finds the methods a request fits and returns
 * their ids; the caller hands those ids to checkAnswer(), which tests the answer against their
 * response schemas. Both walk bodies through the recursive violationsOf(), where an empty string
 * means no violation.
 */
#include "support/google_contracts.h"

#include <QFile>
#include <QRegularExpression>
#include <QUrlQuery>
#include <algorithm>

namespace {

using Json = GoogleContracts::Json;

QString contractsPath() {
#ifdef PENDREL_GOOGLE_CONTRACTS
    return QStringLiteral(PENDREL_GOOGLE_CONTRACTS);
#else
    return {};
#endif
}

// An unset path or unreadable file yields no contracts, while a file that opens but holds
// malformed JSON makes parse() throw.
std::optional<Json> readInstalled() {
    QFile file(contractsPath());
    if (contractsPath().isEmpty() || !file.open(QIODevice::ReadOnly)) return std::nullopt;
    const QByteArray bytes = file.readAll();
    return Json::parse(bytes.constData(), bytes.constData() + bytes.size());
}

// validate_only -> validateOnly
std::string camelCase(const std::string &name) {
    std::string out;
    bool upper = false;
    for (const char c : name) {
        if (c == '_') {
            upper = true;
            continue;
        }
        out += upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
        upper = false;
    }
    return out;
}

} // namespace

// `{name}` spans one segment, `{+name}` several; a mount prefix of up to two
// segments may come first.
void GoogleContracts::compilePath(const Json &definition, Method &method) {
    // For "/v1/{+name}:cancel" the pattern becomes, escaping aside,
    // ^(?:/[^/]+){0,2}?/v1/(?<p0>.+):cancel$. The prefix is lazy, so it takes a segment only when
    // the rest cannot match without it.
    static const QRegularExpression placeholder(QStringLiteral(R"(\{(\+?)([\w.]+)\})"));
    const QString path = QString::fromStdString(definition["path"].get<std::string>());
    const Json formats = definition.value("pathFormats", Json::object());
    QString pattern = QStringLiteral("^(?:/[^/]+){0,2}?");
    qsizetype at = 0;
    auto it = placeholder.globalMatch(path);
    while (it.hasNext()) {
        const auto match = it.next();
        pattern += QRegularExpression::escape(path.mid(at, match.capturedStart() - at));
        // Groups are numbered p0, p1 and so on because a placeholder's name may contain dots,
        // which a group name may not.
        pattern += QStringLiteral("(?<p%1>%2)")
                       .arg(method.pathParams.size())
                       .arg(match.captured(1).isEmpty() ? QStringLiteral("[^/]+") : QStringLiteral(".+"));
        at = match.capturedEnd();
        const qsizetype next = path.indexOf(u'{', at);
        const std::string format = formats.value(match.captured(2).toStdString(), std::string());
        method.pathParams.push_back({QString::fromStdString(format), path.mid(at, next < 0 ? -1 : next - at)});
        // The score comes to the literal characters plus the length of the formats. "/v1/{+name}"
        // scores 11 - 7 = 4 without a format and 18 with the 14 characters of "projects/[^/]+", so
        // the narrower method ranks higher.
        method.specificity += int(format.size()) - int(match.capturedLength());
    }
    method.specificity += int(path.size());
    method.path = QRegularExpression(pattern + QRegularExpression::escape(path.mid(at)) + u'$');
}

bool GoogleContracts::fitsFormats(const Method &method, const QRegularExpressionMatch &match) {
    for (std::size_t i = 0; i < method.pathParams.size(); ++i) {
        const PathParam &param = method.pathParams[i];
        if (param.format.isEmpty()) continue;
        const QRegularExpression format(u'^' + param.format + u'$');
        const QString value = match.captured(QStringLiteral("p%1").arg(i));
        // A format may cover the literal after the placeholder as well: with
        // "projects/[^/]+:cancel", the captured "projects/p" fails alone but fits once ":cancel"
        // is added back.
        if (!format.match(value).hasMatch() && !format.match(value + param.after).hasMatch()) return false;
    }
    return true;
}

// The result is kept for the rest of the process, a null one included, so callers may hold on to
// the pointer.
const GoogleContracts *GoogleContracts::installed() {
    static const std::optional<GoogleContracts> contracts = []() -> std::optional<GoogleContracts> {
        if (auto document = readInstalled()) return GoogleContracts(std::move(*document));
        return std::nullopt;
    }();
    return contracts ? &*contracts : nullptr;
}

QString GoogleContracts::unavailableReason() {
    return QStringLiteral("Google's API definitions were not fetched (scripts/bootstrap fetches them with npm; "
                          "expected the contracts at '%1')")
        .arg(contractsPath());
}

// Method entries need id, httpMethod, path, queryParams, request and response, because looking up
// an absent key in a const JSON object is undefined; a null request or response leaves the member
// unset.
GoogleContracts::GoogleContracts(Json document) : m_schemas(std::move(document["schemas"])) {
    for (const auto &param : document["standardParams"])
        m_standardParams << QString::fromStdString(param.get<std::string>());
    for (const auto &method : document["methods"]) {
        Method m;
        m.id = QString::fromStdString(method["id"].get<std::string>());
        m.verb = QByteArray::fromStdString(method["httpMethod"].get<std::string>());
        compilePath(method, m);
        for (const auto &param : method["queryParams"])
            m.queryParams << QString::fromStdString(param.get<std::string>());
        if (method["request"].is_string()) m.request = method["request"].get<std::string>();
        if (method["response"].is_string()) m.response = method["response"].get<std::string>();
        m_methods.push_back(std::move(m));
    }
}

// A path can fit several methods, and one that accepts the request is enough; the reasons the
// others gave are dropped then.
GoogleContracts::Verdict GoogleContracts::checkRequest(const QByteArray &verb, const QString &path,
                                                       const QString &query, const QByteArray &body) const {
    Verdict verdict;
    QStringList refusals;
    const QUrlQuery parameters(query);
    Json decoded;
    if (!body.isEmpty()) {
        decoded = Json::parse(body.constData(), body.constData() + body.size(), nullptr, false);
        if (decoded.is_discarded()) return {{}, QStringLiteral("the body is not JSON")};
    }
    for (const Method &method : m_methods) {
        if (method.verb != verb) continue;
        const auto match = method.path.match(path);
        if (!match.hasMatch() || !fitsFormats(method, match)) continue;
        QString refusal;
        for (const auto &[key, value] : parameters.queryItems(QUrl::FullyDecoded))
            if (!method.queryParams.contains(key) && !m_standardParams.contains(key))
                refusal = QStringLiteral("query parameter '%1' is not declared").arg(key);
        if (refusal.isEmpty() && verb == "PATCH" && method.queryParams.contains(QStringLiteral("updateMask")) &&
            !parameters.hasQueryItem(QStringLiteral("updateMask")))
            refusal = QStringLiteral("a partial update without updateMask");
        // An empty body is accepted even where the method declares a request schema.
        if (refusal.isEmpty() && !body.isEmpty()) {
            refusal = method.request ? violationsOf(decoded, *method.request, QStringLiteral("body"))
                                     : QStringLiteral("a body where the method takes none");
        }
        if (refusal.isEmpty())
            verdict.methods << method.id;
        else
            refusals << method.id + QStringLiteral(": ") + refusal;
    }
    // Highest score first; the stable sort keeps document order between equal scores.
    std::stable_sort(verdict.methods.begin(), verdict.methods.end(),
                     [this](const QString &a, const QString &b) { return specificityOf(a) > specificityOf(b); });
    // The two messages separate a verb and path that matched nothing from one that matched but was
    // refused for its parameters or body.
    if (verdict.methods.isEmpty())
        verdict.violation = refusals.isEmpty()
                                ? QStringLiteral("no published method for %1 %2").arg(QString::fromLatin1(verb), path)
                                : QStringLiteral("%1 %2 fits no published method (%3)")
                                      .arg(QString::fromLatin1(verb), path, refusals.join(QStringLiteral("; ")));
    return verdict;
}

int GoogleContracts::specificityOf(const QString &id) const {
    for (const Method &method : m_methods)
        if (method.id == id) return method.specificity;
    return 0;
}

// The published schemas describe the 200 answer; a test that scripts another
// success status is testing Pendrel's reaction to an answer off the contract.
QString GoogleContracts::checkAnswer(const QStringList &methods, int status, const QByteArray &body) const {
    if (status != 200 || methods.isEmpty()) return {};
    const Json decoded = Json::parse(body.constData(), body.constData() + body.size(), nullptr, false);
    if (decoded.is_discarded()) return QStringLiteral("the answer is not JSON");
    QStringList refusals;
    for (const Method &method : m_methods) {
        if (!methods.contains(method.id)) continue;
        // A method without a response schema accepts whatever JSON came.
        if (!method.response) return {};
        const QString refusal = violationsOf(decoded, *method.response, QStringLiteral("answer"));
        if (refusal.isEmpty()) return {};
        refusals << method.id + QStringLiteral(": ") + refusal;
    }
    return QStringLiteral("the answer fits no response schema (%1)").arg(refusals.join(QStringLiteral("; ")));
}

// Recursion follows the value, not the schema, so a schema that refers to itself still comes to an
// end. For {"apps": [{"foo": 1}]} with foo undeclared, the reported place grows to
// "answer.apps[].foo". Absent fields are not reported.
QString GoogleContracts::violationsOf(const Json &value, const std::string &schema, const QString &where) const {
    const auto found = m_schemas.find(schema);
    if (found == m_schemas.end()) return {}; // a schema the definitions do not spell out: anything goes
    if (!value.is_object())
        return QStringLiteral("%1 is %2, not an object").arg(where, QString::fromUtf8(value.type_name()));
    // Drops the part up to the first colon; without a colon, find() gives npos, npos + 1 wraps to
    // 0 and the name stays whole.
    const std::string shortName = schema.substr(schema.find(':') + 1);
    for (const auto &[key, member] : value.items()) {
        auto field = found->find(key);
        // Both spellings pass: validate_only is looked up as it stands, then as validateOnly.
        if (field == found->end()) field = found->find(camelCase(key));
        const QString at = where + u'.' + QString::fromStdString(key);
        if (field == found->end())
            return QStringLiteral("%1 is not declared by %2").arg(at, QString::fromStdString(shortName));
        const std::string type = (*field)["type"].get<std::string>();
        // Only a type with a colon names a schema. Other values are not compared with their
        // declared type, so a string where a number is declared passes.
        if (type.find(':') == std::string::npos || member.is_null()) continue; // a primitive or a map
        if ((*field)["array"].get<bool>()) {
            if (!member.is_array()) return QStringLiteral("%1 is not a list").arg(at);
            for (const auto &item : member)
                if (const QString refusal = violationsOf(item, type, at + QStringLiteral("[]")); !refusal.isEmpty())
                    return refusal;
        } else if (const QString refusal = violationsOf(member, type, at); !refusal.isEmpty()) {
            return refusal;
        }
    }
    return {};
}

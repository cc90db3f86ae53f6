/*
 * Builds the four Firebase files of one environment from the decoded Android JSON and the iOS
 * property list text. generateFirebaseConfigs drives the work: it checks the JSON, parses the
 * property list into a TextMap, renders the Dart options in memory and only then creates folders
 * and writes. The Android half of the options comes from the JSON, the iOS half from the TextMap.
 * Two kinds of lookup serve this: member and firstObject throw on a missing part, while find
 * yields a null pointer that ends as a 'null' literal or a fallback value.
 */
#include "services/firebase_config_service.h"

#include "base/errors.h"
#include "base/saved_file.h"

#include <QDir>
#include <QDomDocument>

namespace {

using Json = FirebaseConfigService::Json;

// The reference points into `object`, which must outlive it. A key whose value is JSON null counts
// as present. `where` only words the error, as in "The Android client has no api_key".
const Json &member(const Json &object, const char *key, const char *where) {
    if (!object.is_object() || !object.contains(key))
        throw FormatException(QStringLiteral("%1 has no %2").arg(QString::fromLatin1(where), QString::fromLatin1(key)));
    return object.at(key);
}

// The first element of the array object[key], which must be an object.
const Json &firstObject(const Json &object, const char *key, const char *where) {
    const Json &array = member(object, key, where);
    if (!array.is_array() || array.empty() || !array.front().is_object())
        throw FormatException(QStringLiteral("%1 of %2 is not a list of objects")
                                  .arg(QString::fromLatin1(key), QString::fromLatin1(where)));
    return array.front();
}

// A value as the options file shows it; nothing for a missing or null one.
std::optional<QString> text(const Json *value) {
    if (!value || value->is_null()) return std::nullopt;
    // Strings are taken out directly because dump() would keep their JSON quotes; a number such as
    // 123 goes through dump() below and becomes "123".
    if (value->is_string()) return QString::fromStdString(value->get<std::string>());
    return QString::fromStdString(value->dump());
}

// The lenient counterpart of member: a missing key or a value that is no object gives nullptr
// instead of an exception. A key holding JSON null still gives a valid pointer, so callers that
// care must test is_null() as well. The pointer lives only as long as `object`.
const Json *find(const Json &object, const char *key) {
    if (!object.is_object()) return nullptr;
    const auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

// A Dart single-quoted literal. The values come from Google's answers: a
// quote, backslash or "$" in one must not end the literal or interpolate.
// Ordinary identifiers and keys come out as they are.
QString dartLiteral(const std::optional<QString> &value) {
    QString out = QStringLiteral("'");
    // A missing value is written as the quoted text 'null', a Dart string and not Dart's null. The
    // single pass never looks at backslashes it has added itself: a$b'c comes out as 'a\$b\'c'.
    for (const QChar c : value.value_or(QStringLiteral("null"))) {
        switch (c.unicode()) {
        case u'\\':
            out += QStringLiteral("\\\\");
            break;
        case u'\'':
            out += QStringLiteral("\\'");
            break;
        case u'$':
            out += QStringLiteral("\\$");
            break;
        case u'\n':
            out += QStringLiteral("\\n");
            break;
        case u'\r':
            out += QStringLiteral("\\r");
            break;
        default:
            out += c;
        }
    }
    return out + u'\'';
}

// One named Dart argument per line, in the order given, for example "    projectId: 'demo',". The
// comma after the last one is valid Dart, so no entry needs special treatment.
QString argumentLines(const std::vector<std::pair<const char *, std::optional<QString>>> &arguments) {
    QString lines;
    for (const auto &[name, value] : arguments)
        lines += QStringLiteral("    %1: %2,\n").arg(QString::fromLatin1(name), dartLiteral(value));
    return lines;
}

// mkpath also creates missing parents and succeeds for a folder that already exists, so generating
// into the same project again does not fail here.
void makeFolder(const QString &path) {
    if (!QDir().mkpath(path)) throw Exception(QStringLiteral("Cannot create folder %1").arg(path));
}

// Keeps a missing key apart from an empty value: the first becomes JSON null, the second "".
Json textOrNull(const TextMap &values, const QString &key) {
    const std::optional<QString> value = values.value(key);
    return value ? Json(value->toStdString()) : Json(nullptr);
}

// The fallbacks differ by field: a missing firebase_url, or a null one, becomes "", while the
// other values taken from the input become null. The ordered JSON type keeps the fields in the
// order written here.
QByteArray appIdFile(const Json &projectInfo, const TextMap &ios) {
    const Json *projectId = find(projectInfo, "project_id");
    const Json *firebaseUrl = find(projectInfo, "firebase_url");
    const Json summary{
        {"file_generated_by", "Pendrel"},
        {"project_id", projectId ? *projectId : Json(nullptr)},
        {"google_app_id", textOrNull(ios, QStringLiteral("GOOGLE_APP_ID"))},
        {"firebase_url", firebaseUrl && !firebaseUrl->is_null() ? *firebaseUrl : Json("")},
        {"bundle_id", textOrNull(ios, QStringLiteral("BUNDLE_ID"))},
        {"gcm_sender_id", textOrNull(ios, QStringLiteral("GCM_SENDER_ID"))},
    };
    return QByteArray::fromStdString(summary.dump());
}

} // namespace

TextMap FirebaseConfigService::parseIosConfig(const QString &iosPlist) {
    QString text = iosPlist;
    // The text may arrive with its line breaks and quotes still escaped. A backslash followed by n
    // becomes a real line break and a backslash followed by a quote becomes the quote; otherwise
    // an attribute such as version=\"1.0\" would not parse as XML. Only this local copy changes,
    // not the caller's text.
    text.replace(QStringLiteral("\\n"), QStringLiteral("\n")).replace(QStringLiteral("\\\""), QStringLiteral("\""));
    QDomDocument document;
    QString error;
    int line = 0;
    int column = 0;
    if (!document.setContent(text, &error, &line, &column))
        throw FormatException(QStringLiteral("The iOS property list is not XML (line %1, column %2): %3")
                                  .arg(line)
                                  .arg(column)
                                  .arg(error));
    // Elements are listed in document order, so item 0 is the outermost dict even when others are
    // nested in it. With no dict at all the item is null, which the next line catches.
    const QDomElement dict = document.elementsByTagName(QStringLiteral("dict")).item(0).toElement();
    if (dict.isNull()) throw FormatException(QStringLiteral("The iOS property list has no dict element"));

    TextMap values;
    std::optional<QString> pendingKey;
    // Pairs each key with the element that follows it, looking at direct children only, so keys
    // inside a nested dict are not mistaken for entries.
    // <key>BUNDLE_ID</key><string>com.example.app</string> stores BUNDLE_ID = com.example.app. Of
    // two keys in a row the later one wins, an element without a key before it is skipped, and an
    // empty element such as <true/> stores "".
    for (QDomElement child = dict.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        if (child.tagName() == u"key") {
            pendingKey = child.text();
        } else if (pendingKey) {
            values.set(*pendingKey, child.text());
            pendingKey.reset();
        }
    }
    return values;
}

QString FirebaseConfigService::generateFirebaseOptions(const Json &client, Environment environment, const TextMap &ios,
                                                       const Json &projectInfo) {
    const Json *apiKeys = find(client, "api_key");
    // Only the first API key is used. A missing, empty or non-array api_key leaves this null, and
    // the apiKey argument then reads 'null'; this method does not throw for missing values.
    const Json *firstKey = apiKeys && apiKeys->is_array() && !apiKeys->empty() ? &apiKeys->front() : nullptr;
    const Json *clientInfo = find(client, "client_info");
    const QString android = argumentLines({
        {"apiKey", text(firstKey ? find(*firstKey, "current_key") : nullptr)},
        {"appId", text(clientInfo ? find(*clientInfo, "mobilesdk_app_id") : nullptr)},
        {"messagingSenderId", text(find(projectInfo, "project_number"))},
        {"projectId", text(find(projectInfo, "project_id"))},
        {"storageBucket", text(find(projectInfo, "storage_bucket"))},
    });
    const QString iosArguments = argumentLines({
        {"apiKey", ios.value(QStringLiteral("API_KEY"))},
        {"appId", ios.value(QStringLiteral("GOOGLE_APP_ID"))},
        {"messagingSenderId", ios.value(QStringLiteral("GCM_SENDER_ID"))},
        {"projectId", ios.value(QStringLiteral("PROJECT_ID"))},
        {"storageBucket", ios.value(QStringLiteral("STORAGE_BUCKET"))},
        {"iosClientId", ios.value(QStringLiteral("CLIENT_ID"))},
        {"iosBundleId", ios.value(QStringLiteral("BUNDLE_ID"))},
    });
    return QStringLiteral("// File generated by Pendrel for ") + environmentName(environment) +
           QStringLiteral(
               " environment.\n"
               "import 'package:firebase_core/firebase_core.dart' show FirebaseOptions;\n"
               "import 'package:flutter/foundation.dart' show defaultTargetPlatform, kIsWeb, TargetPlatform;\n"
               "\n"
               "class DefaultFirebaseOptions {\n"
               "  static FirebaseOptions get currentPlatform {\n"
               "    if (kIsWeb) {\n"
               "      throw UnsupportedError(\n"
               "        'DefaultFirebaseOptions have not been configured for web - '\n"
               "        'you can reconfigure this by running the FlutterFire CLI again.',\n"
               "      );\n"
               "    }\n"
               "    switch (defaultTargetPlatform) {\n"
               "      case TargetPlatform.android:\n"
               "        return android;\n"
               "      case TargetPlatform.iOS:\n"
               "        return ios;\n"
               "      default:\n"
               "        throw UnsupportedError(\n"
               "          'DefaultFirebaseOptions are not supported for this platform.',\n"
               "        );\n"
               "    }\n"
               "  }\n"
               "\n"
               "  static const FirebaseOptions android = FirebaseOptions(\n") +
           android +
           QStringLiteral("  );\n"
                          "\n"
                          "  static const FirebaseOptions ios = FirebaseOptions(\n") +
           iosArguments + QStringLiteral("  );\n}\n");
}

QCoro::Task<void> FirebaseConfigService::generateFirebaseConfigs(Json androidConfig, Environment environment,
                                                                 QString iosPlist, OnOutput onOutput,
                                                                 QString projectPath) {
    onOutput(QStringLiteral("\nGenerating Firebase configurations from API data"));
    try {
        const Json &projectInfo = member(androidConfig, "project_info", "The Android configuration");
        // Without this check a project_info of another type would pass silently, since find
        // answers nullptr for anything that is not an object and the options would fill up with
        // 'null'.
        if (!projectInfo.is_object()) throw FormatException(QStringLiteral("project_info is not an object"));
        const Json &client = firstObject(androidConfig, "client", "The Android configuration");
        // These two calls are made for their exceptions alone; generateFirebaseOptions would
        // accept a client without these parts.
        member(client, "api_key", "The Android client");
        member(client, "client_info", "The Android client");
        const TextMap ios = parseIosConfig(iosPlist);
        // Only the masked form goes to the output, because the property list holds an API key and
        // client identifiers.
        onOutput(QStringLiteral("Parsed iOS values: ") + ios.toMaskedText());
        const QString options = generateFirebaseOptions(client, environment, ios, projectInfo);

        const QString name = environmentName(environment);
        const QString androidDir = projectPath + QStringLiteral("/android/app/src/") + name;
        const QString iosDir = projectPath + QStringLiteral("/ios/config/") + name;
        makeFolder(projectPath + QStringLiteral("/lib"));
        makeFolder(androidDir);
        makeFolder(iosDir);
        SavedFile::write(androidDir + QStringLiteral("/google-services.json"),
                         QByteArray::fromStdString(androidConfig.dump()));
        // Writes the text as received, not the unescaped copy that parseIosConfig worked on.
        SavedFile::write(iosDir + QStringLiteral("/GoogleService-Info.plist"), iosPlist.toUtf8());
        SavedFile::write(projectPath + QStringLiteral("/lib/firebase_options_") + name + QStringLiteral(".dart"),
                         options.toUtf8());
        SavedFile::write(iosDir + QStringLiteral("/firebase_app_id_file.json"), appIdFile(projectInfo, ios));
    } catch (const std::exception &error) {
        onOutput(QStringLiteral("Error generating Firebase configurations: ") + errorText(error));
        throw;
    }
    onOutput(QStringLiteral("Firebase configurations generated successfully"));
    // Nothing above is awaited, so this statement is what makes the function a coroutine. An
    // exception is therefore kept in the returned task and reaches the caller on co_await.
    co_return;
}

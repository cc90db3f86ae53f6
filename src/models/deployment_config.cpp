/*
 * Converts one deployment record between its stored layout, environment-file entries and JSON, and
 * checks its values for control characters. The four required fields are written out by hand in
 * each conversion, while the eleven optional ones are driven by the table kOptionalFields, so
 * toMap(), toJson(), fromMap() and mapKeys() agree on names and order. Stored records go through
 * makeLayout() instead, which lists all the fields itself. Value checking is a separate step:
 * fromMap() takes text as it comes, and firstValueError() examines the finished record.
 */
#include "models/deployment_config.h"

#include "store/table_layout.h"

#include <algorithm>

// The environment is kept as its text form.
template <>
struct FieldCodec<Environment> {
    // Text instead of a number keeps stored records independent of the order of the enumerators.
    static StoreValue write(Environment v) { return environmentName(v); }
    // Throws RangeError for any text but "dev" or "prod", so a record holding "Prod" fails to read
    // and does not fall back to a default.
    static Environment read(const RecordFields &f, int i) { return environmentFrom(f.text(i)); }
};

namespace {

using T = DeploymentConfig;

// The optional fields with their environment-file and field names, in field order.
struct OptionalField {
    // The name used by toMap(), fromMap() and mapKeys(); fromMap() compares it case-sensitively.
    const char *key;
    // The name used by toJson(), spelled as in makeLayout().
    const char *name;
    // A member pointer lets one loop read or assign the field on whichever config it is given.
    std::optional<QString> T::*member;
};
// The row order becomes the output order of toMap(), toJson() and mapKeys(), and it follows
// makeLayout() after the four required fields. A new optional field needs a row here as well as a
// layout entry; without the row it would be missing from the map and the JSON, and fromMap() would
// leave it absent.
constexpr OptionalField kOptionalFields[] = {
    {"FLUTTER_VERSION", "flutterVersion", &T::flutterVersion},
    {"IOS_TEAM_ID", "iosTeamId", &T::iosTeamId},
    {"KEY_ID", "keyId", &T::keyId},
    {"KEY_ISSUER_ID", "keyIssuerId", &T::keyIssuerId},
    {"PATH_TO_THE_P8_KEY", "p8KeyPath", &T::p8KeyPath},
    {"FIREBASE_APP_DISTRIBUTION_CREDENTIALS_FILE_PATH", "firebaseCredentialsPath", &T::firebaseCredentialsPath},
    {"ANDROID_FIREBASE_APP_DISTRIBUTION_APP", "androidFirebaseAppId", &T::androidFirebaseAppId},
    {"IOS_FIREBASE_APP_DISTRIBUTION_APP", "iosFirebaseAppId", &T::iosFirebaseAppId},
    {"ANDROID_FIREBASE_APP_DISTRIBUTION_TESTERS", "androidFirebaseTesters", &T::androidFirebaseTesters},
    {"IOS_FIREBASE_APP_DISTRIBUTION_TESTERS", "iosFirebaseTesters", &T::iosFirebaseTesters},
    {"ANDROID_FIREBASE_APP_DISTRIBUTION_CREDENTIALS_FILE_PATH", "googleCredentialsPath", &T::googleCredentialsPath},
};

// A linear search in which the first match wins: with KEY_ID given as "A" and again as "B", the
// result is "A". An empty result means the name is not there, which differs from a name present
// with empty text.
std::optional<QString> lookUp(const DeploymentConfig::Entries &entries, const QString &key) {
    for (const auto &[name, value] : entries)
        if (name == key) return value;
    return std::nullopt;
}

} // namespace

// The ten optional fields after flutterVersion start absent and are set through the members.
DeploymentConfig::DeploymentConfig(QString projectId, Environment environment, QString scheme, QString bundleIdentifier,
                                   std::optional<QString> flutterVersion)
    : projectId(std::move(projectId)), environment(environment), scheme(std::move(scheme)),
      bundleIdentifier(std::move(bundleIdentifier)), flutterVersion(std::move(flutterVersion)) {}

// This list follows the stored field order that existing records already use, so entries must not
// be moved. The Environment codec has to stay above this function, because a template must be
// specialised before its first use.
std::shared_ptr<const RecordLayout> DeploymentConfig::makeLayout() {
    return std::make_shared<TableLayout<T>>(QStringLiteral("DeploymentConfig"),
                                            std::vector<LayoutField<T>>{
                                                field("projectId", &T::projectId),
                                                field("environment", &T::environment),
                                                field("scheme", &T::scheme),
                                                field("bundleIdentifier", &T::bundleIdentifier),
                                                field("flutterVersion", &T::flutterVersion),
                                                field("iosTeamId", &T::iosTeamId),
                                                field("keyId", &T::keyId),
                                                field("keyIssuerId", &T::keyIssuerId),
                                                field("p8KeyPath", &T::p8KeyPath),
                                                field("firebaseCredentialsPath", &T::firebaseCredentialsPath),
                                                field("androidFirebaseAppId", &T::androidFirebaseAppId),
                                                field("iosFirebaseAppId", &T::iosFirebaseAppId),
                                                field("androidFirebaseTesters", &T::androidFirebaseTesters),
                                                field("iosFirebaseTesters", &T::iosFirebaseTesters),
                                                field("googleCredentialsPath", &T::googleCredentialsPath),
                                            });
}

DeploymentConfig::Entries DeploymentConfig::toMap() const {
    Entries entries{{QStringLiteral("PROJECT_ID"), projectId},
                    {QStringLiteral("ENVIRONMENT"), environmentName(environment)},
                    {QStringLiteral("SCHEME"), scheme},
                    {QStringLiteral("BUNDLE_IDENTIFIER"), bundleIdentifier}};
    // Only absent fields are skipped; a field present with empty text still gets an entry. A
    // config whose sole optional value is keyId "K1" yields five entries, the last being KEY_ID
    // with "K1".
    for (const OptionalField &field : kOptionalFields)
        if (const auto &value = this->*field.member) entries.append({QString::fromLatin1(field.key), *value});
    return entries;
}

nlohmann::ordered_json DeploymentConfig::toJson() const {
    // ordered_json keeps insertion order, so the keys come out in field order and not
    // alphabetically.
    nlohmann::ordered_json json{{"projectId", projectId.toStdString()},
                                {"environment", environmentName(environment).toStdString()},
                                {"scheme", scheme.toStdString()},
                                {"bundleIdentifier", bundleIdentifier.toStdString()}};
    for (const OptionalField &field : kOptionalFields) {
        const auto &value = this->*field.member;
        // An absent field is written as an explicit null, so the object has the same fifteen keys
        // for every config. Both branches are wrapped because the conditional needs one common
        // type.
        json[field.name] = value ? nlohmann::ordered_json(value->toStdString()) : nlohmann::ordered_json(nullptr);
    }
    return json;
}

// Missing scheme or bundle identifier becomes empty text, since those members cannot be absent.
// Names in the entries that match no field are ignored without an error.
std::shared_ptr<DeploymentConfig> DeploymentConfig::fromMap(QString projectId, Environment environment,
                                                            const Entries &entries) {
    auto config = std::shared_ptr<DeploymentConfig>(new DeploymentConfig(
        std::move(projectId), environment, lookUp(entries, QStringLiteral("SCHEME")).value_or(QString()),
        lookUp(entries, QStringLiteral("BUNDLE_IDENTIFIER")).value_or(QString()), std::nullopt));
    // Assigns every optional member, with nothing for a name that is not in the entries. This also
    // fills flutterVersion, which the constructor call above leaves absent.
    for (const OptionalField &field : kOptionalFields)
        (*config).*field.member = lookUp(entries, QString::fromLatin1(field.key));
    return config;
}

// Lists every name, including those toMap() leaves out for a given record. The first four repeat
// toMap()'s hand-written names, so a change to one list belongs in the other too.
QStringList DeploymentConfig::mapKeys() {
    QStringList keys{QStringLiteral("PROJECT_ID"), QStringLiteral("ENVIRONMENT"), QStringLiteral("SCHEME"),
                     QStringLiteral("BUNDLE_IDENTIFIER")};
    for (const OptionalField &field : kOptionalFields) keys << QString::fromLatin1(field.key);
    return keys;
}

QString DeploymentConfig::valueError(const QString &field, const QString &value) {
    // Tab (0x09), line feed (0x0A) and carriage return (0x0D) are refused, while a space (0x20) is
    // the first code unit that passes. Empty text passes because there is no character to object
    // to.
    const bool control = std::any_of(value.begin(), value.end(), [](QChar c) { return c.unicode() < 0x20; });
    return control ? field + QStringLiteral(" must not contain line breaks, tabs or other control characters")
                   : QString();
}

QString DeploymentConfig::firstValueError() const {
    // Goes in toMap() order and stops at the first refusal: with a line break in projectId and a
    // tab in scheme, the message names PROJECT_ID. Absent optional fields are not in the list and
    // so are not checked.
    for (const auto &[name, value] : toMap())
        if (QString error = valueError(name, value); !error.isEmpty()) return error;
    return {};
}

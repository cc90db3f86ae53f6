/*
 * Holds the deployment form as static data and works out which parts of it apply to an
 * environment. deploymentFieldSections() hands out one shared table of sections; a section's
 * isShownFor() tells whether it appears at all, and fieldsFor() then gives the fields inside it.
 * Both go by the environments listed in the fields, but fieldsFor() drops that filter in prod, so
 * its answer is meaningful only for a section that isShownFor() accepts.
 */
#include "models/config_field.h"

// A section without fields is never shown. In the table below, "Firebase Configuration" lists dev
// fields only and so is hidden in prod, while "Google Play Store Configuration" is hidden in dev.
bool ConfigFieldSection::isShownFor(Environment environment) const {
    for (const ConfigField &field : fields)
        if (field.isRequiredFor(environment)) return true;
    return false;
}

std::vector<ConfigField> ConfigFieldSection::fieldsFor(Environment environment) const {
    // Asked for prod, "Firebase Configuration" would still return its three dev fields here, which
    // is why isShownFor() has to be asked first.
    if (environment == Environment::Prod) return fields;
    std::vector<ConfigField> shown;
    // Table order is kept: "iOS Configuration" in dev shrinks to IOS_TEAM_ID, as its other three
    // fields list prod alone.
    for (const ConfigField &field : fields)
        if (field.isRequiredFor(environment)) shown.push_back(field);
    return shown;
}

const std::vector<ConfigFieldSection> &deploymentFieldSections() {
    const std::vector<Environment> both{Environment::Prod, Environment::Dev};
    const std::vector<Environment> prod{Environment::Prod};
    const std::vector<Environment> dev{Environment::Dev};
    const QString testers = QStringLiteral("Comma-separated list of tester emails");
    // Built on the first call and shared afterwards, so the returned reference stays valid between
    // calls. Values are positional in ConfigField's member order: key, environments, file flag,
    // label, hint. Each key has to match a DeploymentConfig::toMap() name exactly.
    static const std::vector<ConfigFieldSection> sections = {
        {QStringLiteral("Basic Configuration"),
         {{QStringLiteral("SCHEME"), both, false, QStringLiteral("Scheme"),
           QStringLiteral("Enter the scheme (e.g., dev, prod)")},
          {QStringLiteral("BUNDLE_IDENTIFIER"), both, false, QStringLiteral("Bundle Identifier"),
           QStringLiteral("Enter the bundle identifier")},
          {QStringLiteral("FLUTTER_VERSION"), both, false, QStringLiteral("Flutter Version"),
           QStringLiteral("Enter the Flutter version")}}},
        {QStringLiteral("iOS Configuration"),
         {{QStringLiteral("IOS_TEAM_ID"), both, false, QStringLiteral("iOS Team ID"), std::nullopt},
          {QStringLiteral("KEY_ID"), prod, false, QStringLiteral("Key ID"), std::nullopt},
          {QStringLiteral("KEY_ISSUER_ID"), prod, false, QStringLiteral("Key Issuer ID"), std::nullopt},
          {QStringLiteral("PATH_TO_THE_P8_KEY"), prod, true, QStringLiteral("P8 Key File"), std::nullopt}}},
        {QStringLiteral("Google Play Store Configuration"),
         {{QStringLiteral("ANDROID_FIREBASE_APP_DISTRIBUTION_CREDENTIALS_FILE_PATH"), prod, true,
           QStringLiteral("Android Google Play credentials"), QStringLiteral("Credentials File")}}},
        {QStringLiteral("Firebase Configuration"),
         {{QStringLiteral("FIREBASE_APP_DISTRIBUTION_CREDENTIALS_FILE_PATH"), dev, true,
           QStringLiteral("Firebase Credentials File"), std::nullopt},
          {QStringLiteral("ANDROID_FIREBASE_APP_DISTRIBUTION_APP"), dev, false,
           QStringLiteral("Android Firebase App ID"), std::nullopt},
          {QStringLiteral("IOS_FIREBASE_APP_DISTRIBUTION_APP"), dev, false, QStringLiteral("iOS Firebase App ID"),
           std::nullopt}}},
        {QStringLiteral("Distribution Configuration"),
         {{QStringLiteral("ANDROID_FIREBASE_APP_DISTRIBUTION_TESTERS"), dev, false,
           QStringLiteral("Android Firebase Testers"), testers},
          {QStringLiteral("IOS_FIREBASE_APP_DISTRIBUTION_TESTERS"), dev, false, QStringLiteral("iOS Firebase Testers"),
           testers}}},
    };
    return sections;
}

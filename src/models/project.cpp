/*
 * Builds project records, exposes their store key as an integer and defines their stored layout. A
 * new project starts with its six required values and gains the rest by direct changes to its
 * public members. The layout ties each stored position to a member by pointer, while the
 * per-environment access in EnvironmentFields goes by member and does not depend on these
 * positions.
 */
#include "models/project.h"

#include "store/table_layout.h"

// The arguments are taken by value and moved on, so a caller can move in the large icon texts
// without a copy. The other 31 fields keep the defaults given in the class.
Project::Project(QString id, QString name, QString bundleId, QString path, Utf8Text prodIcon, Utf8Text devIcon)
    : id(std::move(id)), name(std::move(name)), bundleId(std::move(bundleId)), path(std::move(path)),
      prodIcon(std::move(prodIcon)), devIcon(std::move(devIcon)) {}

// Narrows the general key of the stored object to the integer form used for projects. Callers
// should test whether a value is present and not whether it is nonzero, because a key of 0 would
// be a present value.
std::optional<std::uint32_t> Project::storeKey() const {
    const auto k = key();
    // The order matters: the key is looked into only once it is known to exist. A key that is not
    // an integer gives the same empty result as no key, so the two cases cannot be told apart from
    // outside.
    if (!k || !k->isInt()) return std::nullopt;
    return k->toInt();
}

// The 37 entries take indices 0 to 36 in the order listed, and existing records depend on it. The
// order is not uniformly dev then prod: the three dev app ids (8 to 10) come before the three prod
// ones (11 to 13), and the AdMob flags have prod at 34 and dev at 35. Sorting these into neat
// pairs would load values into the wrong members, often without a type mismatch to reveal it. A
// field added after projectNumber would get index 37 and leave the others in place.
std::shared_ptr<const RecordLayout> Project::makeLayout() {
    using T = Project;
    return std::make_shared<TableLayout<T>>(
        QStringLiteral("Project"), std::vector<LayoutField<T>>{
                                       field("id", &T::id),
                                       field("name", &T::name),
                                       field("bundleId", &T::bundleId),
                                       field("path", &T::path),
                                       field("prodIcon", &T::prodIcon),
                                       field("devIcon", &T::devIcon),
                                       field("devFirebaseProjectId", &T::devFirebaseProjectId),
                                       field("prodFirebaseProjectId", &T::prodFirebaseProjectId),
                                       field("devIosAppId", &T::devIosAppId),
                                       field("devAndroidAppId", &T::devAndroidAppId),
                                       field("devWebAppId", &T::devWebAppId),
                                       field("prodIosAppId", &T::prodIosAppId),
                                       field("prodAndroidAppId", &T::prodAndroidAppId),
                                       field("prodWebAppId", &T::prodWebAppId),
                                       field("isAuthEnabledDev", &T::isAuthEnabledDev),
                                       field("isAuthEnabledProd", &T::isAuthEnabledProd),
                                       field("isEmailPasswordAuthEnabledDev", &T::isEmailPasswordAuthEnabledDev),
                                       field("isEmailPasswordAuthEnabledProd", &T::isEmailPasswordAuthEnabledProd),
                                       field("isGoogleSignInAuthEnabledDev", &T::isGoogleSignInAuthEnabledDev),
                                       field("isGoogleSignInAuthEnabledProd", &T::isGoogleSignInAuthEnabledProd),
                                       field("isAppleSignInAuthEnabledDev", &T::isAppleSignInAuthEnabledDev),
                                       field("isAppleSignInAuthEnabledProd", &T::isAppleSignInAuthEnabledProd),
                                       field("googleClientIdDev", &T::googleClientIdDev),
                                       field("googleClientIdProd", &T::googleClientIdProd),
                                       field("appleAuthConfigDev", &T::appleAuthConfigDev),
                                       field("appleAuthConfigProd", &T::appleAuthConfigProd),
                                       field("shaCertificatesDev", &T::shaCertificatesDev),
                                       field("shaCertificatesProd", &T::shaCertificatesProd),
                                       field("adMobConfigDev", &T::adMobConfigDev),
                                       field("adMobConfigProd", &T::adMobConfigProd),
                                       field("isPushNotificationsEnabledDev", &T::isPushNotificationsEnabledDev),
                                       field("isPushNotificationsEnabledProd", &T::isPushNotificationsEnabledProd),
                                       field("pushNotificationsCertDev", &T::pushNotificationsCertDev),
                                       field("pushNotificationsCertProd", &T::pushNotificationsCertProd),
                                       field("isAdMobEnabledProd", &T::isAdMobEnabledProd),
                                       field("isAdMobEnabledDev", &T::isAdMobEnabledDev),
                                       field("projectNumber", &T::projectNumber),
                                   });
}

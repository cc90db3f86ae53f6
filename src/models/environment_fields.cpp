/*
 * Maps an environment to the set of Project member pointers for its half of the record, so calling
 * code can handle dev and prod alike by applying a pointer to a project.
 */
#include "models/environment_fields.h"

const EnvironmentFields &EnvironmentFields::of(Environment environment) {
    using P = Project;
    // Filled by position in the header's member order. Neighbours often share a type, so two
    // swapped lines would still compile and quietly redirect reads and writes to the wrong field.
    static const EnvironmentFields dev{
        &P::devFirebaseProjectId,
        &P::devIosAppId,
        &P::devAndroidAppId,
        &P::devWebAppId,
        &P::isAuthEnabledDev,
        &P::isEmailPasswordAuthEnabledDev,
        &P::isGoogleSignInAuthEnabledDev,
        &P::isAppleSignInAuthEnabledDev,
        &P::googleClientIdDev,
        &P::isPushNotificationsEnabledDev,
        &P::isAdMobEnabledDev,
        &P::adMobConfigDev,
    };
    static const EnvironmentFields prod{
        &P::prodFirebaseProjectId,
        &P::prodIosAppId,
        &P::prodAndroidAppId,
        &P::prodWebAppId,
        &P::isAuthEnabledProd,
        &P::isEmailPasswordAuthEnabledProd,
        &P::isGoogleSignInAuthEnabledProd,
        &P::isAppleSignInAuthEnabledProd,
        &P::googleClientIdProd,
        &P::isPushNotificationsEnabledProd,
        &P::isAdMobEnabledProd,
        &P::adMobConfigProd,
    };
    return environment == Environment::Dev ? dev : prod;
}

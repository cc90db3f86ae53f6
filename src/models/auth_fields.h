/*
 * Maps an environment name to a set of pointers to Project members, so the same code can serve
 * either environment. The table holds no values: a caller applies an entry to a project, as in
 * project.*fields.authEnabled, which for "prod" reads or writes isAuthEnabledProd.
 */
#pragma once

#include "models/project.h"

#include <QString>

// The record fields the authentication work reads and writes for one
// environment: the ...Prod fields for "prod", the ...Dev fields otherwise.
struct AuthFields {
    std::optional<QString> Project::*firebaseProjectId;
    std::optional<QString> Project::*androidAppId;
    std::optional<QString> Project::*googleClientId;
    bool Project::*authEnabled;
    bool Project::*emailPasswordEnabled;
    bool Project::*googleEnabled;
    bool Project::*appleEnabled;

    static AuthFields of(const QString &environment) {
        // The match is exact, so "Prod" or empty text selects the Dev fields. Both lists follow
        // the declaration order above; swapping two entries of the same type would still compile
        // and address the wrong field.
        if (environment == u"prod")
            return {&Project::prodFirebaseProjectId,
                    &Project::prodAndroidAppId,
                    &Project::googleClientIdProd,
                    &Project::isAuthEnabledProd,
                    &Project::isEmailPasswordAuthEnabledProd,
                    &Project::isGoogleSignInAuthEnabledProd,
                    &Project::isAppleSignInAuthEnabledProd};
        return {&Project::devFirebaseProjectId,
                &Project::devAndroidAppId,
                &Project::googleClientIdDev,
                &Project::isAuthEnabledDev,
                &Project::isEmailPasswordAuthEnabledDev,
                &Project::isGoogleSignInAuthEnabledDev,
                &Project::isAppleSignInAuthEnabledDev};
    }
};

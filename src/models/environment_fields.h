#pragma once

#include "models/environment.h"
#include "models/project.h"

// The fields of a Project that come in pairs, one per environment, as
// member pointers: EnvironmentFields::of(environment) is the one way from an
// environment to its half of the record.
struct EnvironmentFields {
    std::optional<QString> Project::*firebaseProjectId;
    std::optional<QString> Project::*iosAppId;
    std::optional<QString> Project::*androidAppId;
    std::optional<QString> Project::*webAppId;
    bool Project::*authEnabled;
    bool Project::*emailPasswordEnabled;
    bool Project::*googleEnabled;
    bool Project::*appleEnabled;
    std::optional<QString> Project::*googleClientId;
    bool Project::*pushEnabled;
    bool Project::*adMobEnabled;
    std::optional<AdMobConfig> Project::*adMobConfig;

    static const EnvironmentFields &of(Environment environment);
};

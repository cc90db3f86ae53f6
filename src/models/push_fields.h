#pragma once

#include "models/project.h"

#include <QString>

// The record fields of push notifications for one environment.
struct PushFields {
    bool Project::*enabled;
    std::optional<QString> Project::*firebaseProjectId;

    static PushFields of(const QString &environment) {
        if (environment == u"prod") return {&Project::isPushNotificationsEnabledProd, &Project::prodFirebaseProjectId};
        return {&Project::isPushNotificationsEnabledDev, &Project::devFirebaseProjectId};
    }
};

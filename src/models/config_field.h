#pragma once

#include "models/environment.h"

#include <QString>
#include <algorithm>
#include <optional>
#include <vector>

// One field of the deployment form: which DeploymentConfig value it edits
// (by its environment-file name), for which environments it is required and
// whether its value is a file path chosen with the file picker.
struct ConfigField {
    QString key; // a DeploymentConfig::toMap() name
    std::vector<Environment> requiredEnvironments;
    bool isFile = false;
    QString label;
    std::optional<QString> hint;

    bool isRequiredFor(Environment environment) const {
        return std::find(requiredEnvironments.begin(), requiredEnvironments.end(), environment) !=
               requiredEnvironments.end();
    }
};

// A titled group of the form's fields.
struct ConfigFieldSection {
    QString title;
    std::vector<ConfigField> fields;

    // Shown for an environment when at least one of its fields is required there.
    bool isShownFor(Environment environment) const;
    // The fields shown for an environment: in dev only those required for it,
    // in prod all of them.
    std::vector<ConfigField> fieldsFor(Environment environment) const;
};

// The deployment form's sections, in order.
const std::vector<ConfigFieldSection> &deploymentFieldSections();

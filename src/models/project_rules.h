#pragma once

#include <QString>

// What a new project's name and bundle identifier must be, for the
// create-project screen and `pendrel project add` alike. Each check gives the
// message to show beside the field, or empty text when the value passes.
class ProjectRules {
public:
    // Empty: "This field is required"; only blanks: refused too.
    static QString nameError(const QString &name);
    // The form both stores accept for an app identifier (Android's package
    // name, iOS's bundle identifier): at least two parts separated by dots,
    // each starting with a letter and holding only letters, digits and "_".
    static QString bundleIdError(const QString &bundleId);

    inline static const QString requiredMessage = QStringLiteral("This field is required");
};

#pragma once

#include <QString>

// The naming rules with which the generators derive class names, member
// names, file names and labels from JSON keys and from the model name.
// Segments are split at every '.', '_' or '-' and none is dropped; upper-
// casing an empty segment throws RangeError.
class StringUtils {
public:
    static QString camelCase(const QString &text);         // user_id -> userId, firstName -> firstname
    static QString snakeCase(const QString &text);         // UserProfile -> user_profile
    static QString generateClassName(const QString &text); // user_profile -> UserProfile
    static QString formatFieldLabel(const QString &text);  // first_name -> First Name
};

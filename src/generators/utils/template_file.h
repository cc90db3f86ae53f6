#pragma once

#include <QString>
#include <QStringView>

// The fixed Dart text of the generators, kept as files under
// src/generators/templates/ and built into the library as Qt resources.
// Placeholders are written %NAME% and filled with CodeTemplate.
class TemplateFile {
public:
    // The text of templates/<name>. Read once per call; callers keep it in a
    // function-local static. Throws Exception when the resource is missing,
    // which only a broken build can cause.
    static QString read(QStringView name);
};

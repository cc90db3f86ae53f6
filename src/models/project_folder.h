#pragma once

#include <QString>

// The rule every command that works in a project's folder applies first.
class ProjectFolder {
public:
    // Why `folder` cannot be a project's folder, or empty text when it can:
    // an empty or relative path would name wherever a command happens to run.
    static QString problem(const QString &folder);
};

#pragma once

#include <QString>

// Where the template repository that comes with Pendrel is: the default of
// PENDREL_TEMPLATE_REPO.
class BundledTemplate {
public:
    // For a program in programDir: the repository an installation puts in
    // its data folder (<prefix>/share/pendrel/template.bundle beside
    // <prefix>/bin) when it is there, else the one made by the build. The
    // installed one is a git bundle, a single file that git clones like a
    // repository: git refuses to read a repository another user owns.
    static QString repository(const QString &programDir);
};

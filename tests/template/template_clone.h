#pragma once

#include "support/temp_dir.h"

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

// What a child process did: its exit code (-1 when it could not run) and its
// standard output and error, merged.
struct ProcessResult {
    int exitCode = -1;
    QString output;
};

// A fresh `git clone -b widgets` of the built template repository in a
// temporary folder, and the means to run the packaged scripts in it the way
// the set-up pipeline does.
class TemplateClone {
public:
    TemplateClone();

    // The clone's folder (the project folder); it lies in its own parent
    // folder, so that anything a script leaves beside it can be found.
    QString path() const { return m_dir.file(QStringLiteral("app")); }
    QString parent() const { return m_dir.path(); }
    QString file(const QString &relative) const { return path() + u'/' + relative; }
    QString read(const QString &relative) const;
    void write(const QString &relative, const QString &text) const;
    bool exists(const QString &relative) const;
    // Files below the project folder and its parent, relative to the parent, without .git.
    QStringList allFiles() const;
    // Files of the project (relative to it) whose text contains `text`.
    QStringList filesContaining(const QString &text) const;
    QStringList dartFiles() const;

    // Writes the packaged script into the project, makes it executable, runs
    // it there with `args` and deletes it, as the set-up pipeline does.
    ProcessResult runScript(const QString &name, const QStringList &args,
                            const QProcessEnvironment &env = QProcessEnvironment::systemEnvironment()) const;
    ProcessResult run(const QString &program, const QStringList &args,
                      const QProcessEnvironment &env = QProcessEnvironment::systemEnvironment()) const;

private:
    TempDir m_dir;
};

// Runs the Dart grammar check on `files`. Its exit code is 77 (with the
// reason as output) when the check is not built or cannot run here.
ProcessResult checkDartGrammar(const QStringList &files);

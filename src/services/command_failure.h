#pragma once

#include <QString>
#include <QStringList>

// The messages of a command of the set-up that could not run or failed: each
// names the command, the folder it ran in and what to do about it.
class CommandFailure {
public:
    // A non-zero exit. `lastErrorLine` is the last line the command wrote to
    // standard error (empty when none); `executableFound` tells an exit code
    // 127 of the shell ("not found") from one of the command itself.
    static QString exitMessage(const QString &executable, const QStringList &arguments, const QString &workingDirectory,
                               int exitCode, const QString &lastErrorLine, bool executableFound);
    // The working directory is missing.
    static QString missingFolderMessage(const QString &executable, const QStringList &arguments,
                                        const QString &workingDirectory);
    // How to install a tool the set-up runs.
    static QString installHint(const QString &executable);

private:
    static QString commandText(const QString &executable, const QStringList &arguments);
};

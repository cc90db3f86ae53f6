/*
 * Builds the error texts that the command runner throws when a command exits with a failure or its
 * folder is missing. Each text starts with what happened and where, then says what to do next.
 * Nothing is run or looked up on disk here: whether the tool was found is decided by the caller.
 */
#include "services/command_failure.h"

#include <QDir>

// Trimming drops the space left when there are no arguments: "git " becomes "git". The words are
// joined without quotes, so this is text to read, not to run.
QString CommandFailure::commandText(const QString &executable, const QStringList &arguments) {
    return (executable + u' ' + arguments.join(u' ')).trimmed();
}

QString CommandFailure::installHint(const QString &executable) {
    if (executable == u"ruby")
        return QStringLiteral("install Ruby 3.0.2 or newer (rbenv install 3.0.2, or rvm install 3.0.2)");
    if (executable == u"pod")
        return QStringLiteral("install CocoaPods (gem install cocoapods, or brew install cocoapods on macOS)");
    if (executable == u"fvm")
        return QStringLiteral("install FVM (dart pub global activate fvm, or brew install fvm on macOS)");
    if (executable == u"git") return QStringLiteral("install Git (on macOS: xcode-select --install)");
    if (executable == u"xcodegen") return QStringLiteral("install XcodeGen (brew install xcodegen)");
    return QStringLiteral("install %1, or add the folder that holds it to PATH").arg(executable);
}

QString CommandFailure::exitMessage(const QString &executable, const QStringList &arguments,
                                    const QString &workingDirectory, int exitCode, const QString &lastErrorLine,
                                    bool executableFound) {
    const QString folder = workingDirectory.isEmpty() ? QDir::currentPath() : workingDirectory;
    // The last call fills %2 and %3 in one pass, so a "%3" inside the command text stays as typed.
    // Code 1 gives "Command failed with exit code 1: `git pull` in /work. ".
    QString message = QStringLiteral("Command failed with exit code %1: `%2` in %3. ")
                          .arg(exitCode)
                          .arg(commandText(executable, arguments), folder);
    // Comes before the error line because the shell writes its own "not found" message to standard
    // error, which would otherwise hide the install hint.
    if (!executableFound)
        return message + QStringLiteral("%1 was not found on the search path: %2, then try again.")
                             .arg(executable, installHint(executable));
    if (!lastErrorLine.isEmpty())
        return message + QStringLiteral("It said: %1\nPut right what it names, then try again.").arg(lastErrorLine);
    // Reached when the tool was found but wrote nothing to standard error.
    return message + QStringLiteral("Its output above says why; put that right, then try again.");
}

QString CommandFailure::missingFolderMessage(const QString &executable, const QStringList &arguments,
                                             const QString &workingDirectory) {
    return QStringLiteral("The folder %1 does not exist, so `%2` cannot run there. Create it, or choose another "
                          "folder.")
        .arg(workingDirectory, commandText(executable, arguments));
}

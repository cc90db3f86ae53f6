#pragma once

#include "environment_managers/process_stopper.h"

#include <QCoro/QCoroTask>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <chrono>
#include <optional>

// One probe of the prerequisites: a version command run through the shell in
// the command runner's environment, a directory that must exist, or the
// runner's own Ruby check (RubyCheck), whose version text says what set-up
// thinks of that Ruby.
struct PrerequisiteCheck {
    enum class Kind { VersionCommand, Directory, Ruby };

    QString statusKey;   // git, flutter, ... (see PrerequisitesChecker::toolKeys())
    QString displayName; // shown by `pendrel doctor`
    QString command;     // empty for a directory check; also the key of its version
    QStringList arguments;
    QString directory;
    Kind kind = Kind::VersionCommand;
};

// Which developer tools are present, and their version lines. Owned by the
// prerequisites dashboard (and by `pendrel doctor`); emits changed() whenever
// the loading flag, a status or a version changes.
//
// A version command that does not end within the probe time limit is ended
// with its process group and counts as missing. Destroying the checker ends
// the probe that runs, so no probe outlives the screen that asked for it.
class PrerequisitesChecker : public QObject {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds defaultProbeTimeLimit{30000};

    // echoToConsole: print "command: version line" for each tool found.
    explicit PrerequisitesChecker(bool echoToConsole = true, QObject *parent = nullptr,
                                  std::chrono::milliseconds probeTimeLimit = defaultProbeTimeLimit);
    ~PrerequisitesChecker() override;

    // git, flutter, fvm, dart, android_studio, xcode, vs_code, chrome, java,
    // node, ruby, cocoapods, and on macOS xcodegen (set-up runs it there only).
    static const QStringList &toolKeys();
    // The probes in the order they run.
    static const QList<PrerequisiteCheck> &checks();

    bool isLoading() const { return m_loading; }
    bool status(const QString &statusKey) const { return m_status.value(statusKey); }
    // The version line stored under a command text (for Xcode "/usr/bin/xcodebuild").
    QString version(const QString &versionKey) const { return m_versions.value(versionKey); }

    // Runs every probe one after another and clears the loading flag at the
    // end. The Flutter SDK is searched for afresh (FlutterManager::forgetSdkSearch). A second call while one runs
    // starts an interleaved sequence; the flag is cleared by whichever ends first. Safe to let the checker be destroyed
    // while a sequence is suspended: the sequence then stops.
    QCoro::Task<void> checkPrerequisites();

    // Runs a version command; the version line when it exits with 0 (its
    // first line of standard output, or of standard error when the tool writes
    // its version there), nothing when it fails, cannot start, outlasts
    // `timeLimit` or is stopped through `stopper`.
    static QCoro::Task<std::optional<QString>> checkCommand(QString command, QStringList arguments,
                                                            std::chrono::milliseconds timeLimit,
                                                            ProcessStopper stopper = {});
    static bool checkPath(const QString &path);
    // Set-up's own Ruby check: what it thinks of the Ruby found (the version,
    // or the version with why set-up cannot use it), nothing when there is none.
    static QCoro::Task<std::optional<QString>> checkRuby();

signals:
    void changed();

private:
    static QCoro::Task<void> runSequence(QPointer<PrerequisitesChecker> checker);
    void setLoading(bool loading);

    bool m_echoToConsole;
    std::chrono::milliseconds m_probeTimeLimit;
    ProcessStopper m_stopper;
    bool m_loading = true;
    QMap<QString, bool> m_status;
    QMap<QString, QString> m_versions;
};

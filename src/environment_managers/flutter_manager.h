#pragma once

#include "environment_managers/child_process.h"
#include "environment_managers/text_map.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QStringList>
#include <optional>

// Finds the Flutter SDK, runs `flutter` in an SDK environment, tells whether
// it works and repairs it. Reads the process environment afresh on each call;
// the one thing it keeps is what `which flutter` answered, for as long as
// PATH stays the same or until forgetSdkSearch().
class FlutterManager {
public:
    // FLUTTER_ROOT if it is a directory, else ~/fvm/default if it is one, else
    // two levels above what `which flutter` prints. Never throws. `which` runs
    // once per PATH: its answer (an SDK or none) is remembered.
    static QCoro::Task<std::optional<QString>> getFlutterPath();
    // Drops the remembered answer of `which flutter`, so that the next search
    // asks again (the user refreshing the prerequisites after installing).
    static void forgetSdkSearch();
    // The process environment with PATH and FLUTTER_ROOT pointing at the SDK
    // (when one is found) and LANG, LC_ALL set to en_US.UTF-8.
    static QCoro::Task<TextMap> flutterEnvironment();
    // Runs `flutter` through the shell. With throwOnError, a non-zero exit
    // raises ProcessException ("Flutter command failed: " + standard error), and
    // a flutter the shell cannot find raises the "Flutter command not found" text.
    // Without it, never throws: failures become ProcessResult::fromFailure.
    static QCoro::Task<ProcessResult> runFlutterCommand(QStringList arguments, bool throwOnError = true);
    // `flutter --version` exits with 0. Never throws.
    static QCoro::Task<bool> isInstalled();
    // Cleans the pub cache and the project, fetches packages and accepts the
    // Android licences; failed steps are reported on the console. True when
    // the step list ran to its end.
    static QCoro::Task<bool> repairFlutter();

    // The installation guide shown when `flutter` is missing.
    static QString notInstalledMessage();
    static QString commandNotFoundMessage();
};

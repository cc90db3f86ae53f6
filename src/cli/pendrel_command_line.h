#pragma once

#include <QStringList>
#include <optional>

// The top level of the pendrel binary's command line. main asks it first,
// before any application object exists, so that --help, --version and wrong
// options never touch the display.
//   pendrel [-h|--help] [--version]     usage or version on standard output, exit 0
//   pendrel [sample:LINK] [Qt options]  the window
//   pendrel COMMAND [ARGS]              a headless command (runSubcommand)
class PendrelCommandLine {
public:
    // `args` without the program name. The exit code when the arguments are
    // answered here (help, version, an unknown option: exit 2); nothing when
    // the window or a subcommand should run.
    static std::optional<int> answerBeforeStart(const QStringList &args);
    // True when the first argument names a headless command.
    static bool isSubcommand(const QStringList &args);
    // Runs the command named by the first argument; a QCoreApplication must
    // exist. Diagnostics go to standard error from here on. Returns the exit code.
    static int runSubcommand(QStringList args);
};

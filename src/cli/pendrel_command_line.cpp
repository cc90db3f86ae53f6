/*
 * Sorts the program's arguments in two stages. answerBeforeStart deals with help, version and
 * unknown options and otherwise returns nothing; isSubcommand then tells a headless command from a
 * window start, and runSubcommand passes the remaining arguments to that command's function. The
 * usage text goes to standard output when it was asked for and to standard error after a mistake.
 */
#include "cli/pendrel_command_line.h"

#include "base/console.h"
#include "cli/command_line.h"
#include "cli/deploy_command.h"
#include "cli/deploy_config_command.h"
#include "cli/firebase_command.h"
#include "cli/generate_command.h"
#include "cli/models_command.h"
#include "cli/project_command.h"
#include "cli/subcommands.h"
#include "cli/workspace_commands.h"

#include <cstdio>

#ifndef PENDREL_VERSION
// The value must be a string literal, because the --version answer joins it to its neighbours at
// compile time.
#define PENDREL_VERSION "unknown"
#endif

namespace {

const char *kUsage = "usage: pendrel [sample:LINK]         open the window (a sign-in link is handed to it)\n"
                     "       pendrel COMMAND [ARGS...]     work without a window\n"
                     "       pendrel -h | --help | --version\n"
                     "\n"
                     "commands:\n"
                     "  project   add, list or remove projects of the catalogue\n"
                     "  store     read a box file: dump its records or check it\n"
                     "  codegen   generate Dart source from a sample JSON file\n"
                     "  models    list, add, remove or export a project's code generator models\n"
                     "  firebase  list Firebase projects and apps, choose them for a project, register an app\n"
                     "  generate  turn a project into an app project in its folder (the set-up pipeline)\n"
                     "  firebase-files  rewrite a project's Firebase configuration files\n"
                     "  doctor    check the development tools\n"
                     "  deploy    deploy an environment of a project with its stored settings\n"
                     "  deploy-config  show or change an environment's deployment settings\n"
                     "  push      send a test notification to a device\n"
                     "  auth      sign in to Google; upload the keystore's fingerprints to the Android app\n"
                     "  ads       set an environment's AdMob app ids\n"
                     "\n"
                     "Run 'pendrel COMMAND --help' for a command's arguments.\n"
                     "Exit codes: 0 done, 1 failed, 2 wrong arguments.\n";

// Qt's own window options, which the window accepts (with one or two dashes).
const QStringList kQtOptionsWithValue = {
    "platform",        "platformpluginpath", "platformtheme", "plugin", "display",    "geometry",
    "qwindowgeometry", "qwindowtitle",       "qwindowicon",   "style",  "stylesheet", "session"};
// A switch uses up one argument, while an option of the list above may use up two, so a name in
// the wrong list would make the scan misread the argument after it.
const QStringList kQtSwitches = {"reverse", "widgetcount", "nograb", "dograb", "sync"};

// Gives the bare name for a lookup in the two lists: "-style", "--style" and "--style=fusion" all
// become "style". Without a '=' indexOf returns -1, and left() then keeps the whole string.
QString optionName(const QString &arg) {
    QString name = arg.mid(arg.startsWith(u"--") ? 2 : 1);
    return name.left(name.indexOf(u'='));
}

} // namespace

std::optional<int> PendrelCommandLine::answerBeforeStart(const QStringList &args) {
    // A subcommand's arguments aren't judged here, so "project --help" reaches the command's own
    // parser.
    if (isSubcommand(args)) return std::nullopt;
    // Help and version are looked for in a pass of their own, before any option can be refused:
    // "--bogus --help" prints the usage and exits with 0. When both are given, the first one wins.
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString &arg = args[i];
        if (arg == u"-h" || arg == u"--help") {
            std::fputs(kUsage, stdout);
            return ExitCode::ok;
        }
        if (arg == u"--version") {
            std::fputs("pendrel " PENDREL_VERSION "\n", stdout);
            return ExitCode::ok;
        }
    }
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString &arg = args[i];
        if (!arg.startsWith(u'-')) continue;
        const QString name = optionName(arg);
        if (kQtSwitches.contains(name)) continue;
        if (kQtOptionsWithValue.contains(name)) {
            // In "-geometry 800x600" the value is the next argument and is stepped over;
            // "-geometry=800x600" already carries it. Without the step, a value that starts with a
            // dash would be refused as an unknown option.
            if (!arg.contains(u'=')) ++i;
            continue;
        }
        std::fprintf(stderr, "pendrel: unknown option %s\n%s", qPrintable(arg.left(arg.indexOf(u'='))), kUsage);
        return ExitCode::usage;
    }
    return std::nullopt;
}

bool PendrelCommandLine::isSubcommand(const QStringList &args) {
    // The colon keeps a link such as sample:LINK for the window, so no command name may contain
    // one. An empty argument list also means the window.
    return !args.isEmpty() && !args.first().startsWith(u'-') && !args.first().contains(u':');
}

int PendrelCommandLine::runSubcommand(QStringList args) {
    Console::useStandardError();
    // takeFirst needs a non-empty list, so callers must have had true from isSubcommand. It also
    // drops the command's name, so the handlers find their own first argument at index 0.
    const QString command = args.takeFirst();
    if (command == u"store") return runStoreCommand(args);
    if (command == u"codegen") return runCodegenCommand(args);
    if (command == u"doctor") return runDoctorCommand(args);
    if (command == u"project") return runProjectCommand(args);
    if (command == u"deploy") return runDeployCommand(args);
    if (command == u"deploy-config") return runDeployConfigCommand(args);
    if (command == u"push") return runPushCommand(args);
    if (command == u"auth") return runAuthCommand(args);
    if (command == u"ads") return runAdsCommand(args);
    if (command == u"firebase") return runFirebaseCommand(args);
    if (command == u"generate") return runGenerateCommand(args);
    if (command == u"firebase-files") return runFirebaseFilesCommand(args);
    if (command == u"models") return runModelsCommand(args);
    std::fprintf(stderr, "pendrel: unknown command %s\n%s", qPrintable(command), kUsage);
    return ExitCode::usage;
}

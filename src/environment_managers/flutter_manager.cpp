/*
 * Each lookup of the SDK tries FLUTTER_ROOT, then a default directory under HOME, and only then a
 * child process, whose answer is cached per PATH in file-level state behind a mutex. The
 * environment builder awaits that lookup, the command runner awaits the environment, and the
 * install check and the repair both go through the command runner. A round counter ties the cache
 * to forgetSdkSearch(), so it is read before a search and compared after it.
 */
#include "environment_managers/flutter_manager.h"

#include "base/console.h"
#include "environment_managers/process_exception.h"

#include <QFileInfo>
#include <QMutex>

namespace {

// Exit status the shell uses for a command it cannot find (dash says "not
// found", bash "command not found"; the status is the same).
constexpr int kShellCommandNotFound = 127;

const QString kInstallGuide = QStringLiteral("1. Download Flutter SDK:\n"
                                             "   git clone https://github.com/flutter/flutter.git ~/flutter\n"
                                             "\n"
                                             "2. Add Flutter to your PATH:\n"
                                             "   Add this line to ~/.zshrc or ~/.bash_profile:\n"
                                             "   export PATH=\"$PATH:$HOME/flutter/bin\"\n"
                                             "\n"
                                             "3. Run flutter doctor:\n"
                                             "   flutter doctor\n"
                                             "\n"
                                             "4. Accept Android licenses:\n"
                                             "   flutter doctor --android-licenses\n"
                                             "\n"
                                             "5. Install Xcode command line tools:\n"
                                             "   xcode-select --install\n"
                                             "\n"
                                             "For more detailed instructions, visit:\n"
                                             "https://docs.flutter.dev/get-started/install/macos\n");

bool isDirectory(const QString &path) { return !path.isEmpty() && QFileInfo(path).isDir(); }

// What `which flutter` answered, and under which PATH. Only the event loop's
// thread searches, but a lock keeps a stray caller on another thread safe.
// Forgetting starts a new round, so that a search that was under way when the
// user asked for a fresh look does not store its older answer.
struct WhichAnswer {
    QString path;
    // Empty here means that the search ran and found no SDK, which is remembered like a hit. An
    // empty whichAnswer means that nothing has been asked yet.
    std::optional<QString> root;
};
QMutex whichMutex;
std::optional<WhichAnswer> whichAnswer;
quint64 whichRound = 0;

// The round is handed out under the same lock as the lookup, even on a miss, so the caller can
// later prove that no forget came between its question and its answer.
std::optional<WhichAnswer> rememberedAnswer(const QString &path, quint64 *round) {
    const QMutexLocker lock(&whichMutex);
    *round = whichRound;
    if (whichAnswer && whichAnswer->path == path) return whichAnswer;
    return std::nullopt;
}

void remember(WhichAnswer answer, quint64 round) {
    const QMutexLocker lock(&whichMutex);
    if (round == whichRound) whichAnswer = std::move(answer);
}

// Two levels above the `flutter` executable `which` finds, or nothing.
QCoro::Task<std::optional<QString>> askWhich() {
    try {
        const ProcessResult which = co_await ChildProcess::collect(ChildCommand::direct(
            QStringLiteral("which"), QStringList(QStringLiteral("flutter")), TextMap::fromProcessEnvironment()));
        if (which.exitCode == 0) {
            // The printed path ends in a newline, which must go before it is cut:
            // "/opt/flutter/bin/flutter\n" gives "/opt/flutter/bin" and then "/opt/flutter".
            const QString executable = which.standardOutput.trimmed();
            // <root>/bin/flutter -> <root>
            co_return QFileInfo(QFileInfo(executable).path()).path();
        }
    } catch (const std::exception &) {
        // No `which` either: no SDK found.
    }
    // A non-zero exit and a failed launch both end here, so the caller cannot tell them apart and
    // stores either one as "none".
    co_return std::nullopt;
}

// Lists are built outside the coroutines: g++ 12 rejects braced lists of
// QStringLiteral inside a coroutine body.
QString sdkPath(const QString &root) {
    // The SDK's own bin comes first so that its `flutter` wins over another on the inherited PATH.
    // With root /opt/flutter and HOME /home/u the result starts
    // "/opt/flutter/bin:/home/u/.pub-cache/bin:".
    const QString home = qEnvironmentVariable("HOME");
    return QStringList{root + QStringLiteral("/bin"), home + QStringLiteral("/.pub-cache/bin"),
                       home + QStringLiteral("/development/flutter/bin"), qEnvironmentVariable("PATH")}
        .join(u':');
}

// Each inner list holds the arguments of one `flutter` run. The order matters: `pub get` follows
// the two cleaning steps because it fetches again what they removed. The list is static, so a
// reference to it stays valid while a coroutine is suspended in the middle of the loop.
const QList<QStringList> &repairSteps() {
    static const QList<QStringList> steps = {
        {QStringLiteral("pub"), QStringLiteral("cache"), QStringLiteral("clean")},
        {QStringLiteral("clean")},
        {QStringLiteral("pub"), QStringLiteral("get")},
        {QStringLiteral("doctor"), QStringLiteral("--android-licenses")},
    };
    return steps;
}

} // namespace

QString FlutterManager::notInstalledMessage() {
    return QStringLiteral("Flutter is not installed. To install Flutter:\n\n") + kInstallGuide;
}

QString FlutterManager::commandNotFoundMessage() {
    return QStringLiteral("Flutter command not found. Please ensure Flutter is installed and in your PATH.\n"
                          "To install Flutter:\n\n") +
           kInstallGuide + u'\n';
}

QCoro::Task<std::optional<QString>> FlutterManager::getFlutterPath() {
    // Both directory checks run on every call and come before the cache, so a changed FLUTTER_ROOT
    // takes effect at once, without forgetSdkSearch().
    const QString flutterRoot = qEnvironmentVariable("FLUTTER_ROOT");
    if (isDirectory(flutterRoot)) co_return flutterRoot;

    const QString fvmDefault = qEnvironmentVariable("HOME") + QStringLiteral("/fvm/default");
    if (isDirectory(fvmDefault)) co_return fvmDefault;

    const QString path = qEnvironmentVariable("PATH");
    quint64 round = 0;
    if (const std::optional<WhichAnswer> known = rememberedAnswer(path, &round)) co_return known->root;
    const std::optional<QString> root = co_await askWhich();
    // No lock is held across the co_await, so a forget may have come in meanwhile. If the search
    // began in round 4 and the round is now 5, the answer is not stored, though this caller still
    // gets it.
    remember({path, root}, round);
    co_return root;
}

void FlutterManager::forgetSdkSearch() {
    const QMutexLocker lock(&whichMutex);
    whichAnswer.reset();
    // Clearing the answer alone would not be enough: a search already waiting for its child would
    // store its result afterwards.
    ++whichRound;
}

QCoro::Task<TextMap> FlutterManager::flutterEnvironment() {
    TextMap environment = TextMap::fromProcessEnvironment();
    // Without an SDK, PATH and FLUTTER_ROOT keep their inherited values, and `flutter` is then
    // looked up on the plain PATH.
    if (const std::optional<QString> root = co_await getFlutterPath()) {
        environment.set(QStringLiteral("PATH"), sdkPath(*root));
        environment.set(QStringLiteral("FLUTTER_ROOT"), *root);
    }
    environment.set(QStringLiteral("LANG"), QStringLiteral("en_US.UTF-8"));
    environment.set(QStringLiteral("LC_ALL"), QStringLiteral("en_US.UTF-8"));
    co_return environment;
}

QCoro::Task<ProcessResult> FlutterManager::runFlutterCommand(QStringList arguments, bool throwOnError) {
    const QString flutter = QStringLiteral("flutter");
    const TextMap environment = co_await flutterEnvironment();
    bool notFound = false;
    try {
        ProcessResult result = co_await ChildProcess::collect(ChildCommand::shell(flutter, arguments, environment));
        if (result.exitCode == 0 || !throwOnError) co_return result;
        // The text is tested as well as the status, because a script that did start can meet a
        // missing command and exit with another code.
        notFound = result.exitCode == kShellCommandNotFound ||
                   result.standardError.contains(QStringLiteral("command not found"));
        if (!notFound)
            throw ProcessException(flutter, arguments,
                                   QStringLiteral("Flutter command failed: ") + result.standardError);
    } catch (const std::exception &error) {
        // With throwOnError off, a non-zero exit has already been returned above, so only an
        // exception from the run itself gets here and becomes exit code -1.
        if (throwOnError) throw;
        co_return ProcessResult::fromFailure(errorText(error));
    }
    // Reached only with notFound set: every other path has returned or thrown by now.
    throw Exception(commandNotFoundMessage());
}

QCoro::Task<bool> FlutterManager::isInstalled() {
    try {
        const ProcessResult result = co_await runFlutterCommand(QStringList(QStringLiteral("--version")), false);
        // A launch failure arrives as exit code -1, so it counts as not installed just as a
        // failing `flutter --version` does.
        co_return result.exitCode == 0;
    } catch (const std::exception &) {
        co_return false;
    }
}

QCoro::Task<bool> FlutterManager::repairFlutter() {
    for (const QStringList &step : repairSteps()) {
        // The try sits inside the loop so that one failed step costs a warning and the later steps
        // still run.
        try {
            co_await runFlutterCommand(step, true);
        } catch (const std::exception &error) {
            printToConsole(QStringLiteral("Warning: Step %1 failed: %2").arg(step.join(u' '), errorText(error)));
        }
    }
    co_return true;
}

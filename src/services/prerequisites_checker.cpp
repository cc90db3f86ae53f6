/*
 * Runs a fixed table of probes one after another and records whether each tool was found and, for
 * commands, its version text. The sequence is a static coroutine that holds the checker through a
 * QPointer, because the checker may be destroyed while a probe is awaited. Version commands also
 * receive the checker's stopper, which the destructor triggers. Listeners hear of progress through
 * changed after each probe and at each setting of the loading flag.
 */
#include "services/prerequisites_checker.h"

#include "base/console.h"
#include "environment_managers/child_process.h"
#include "environment_managers/flutter_manager.h"
#include "services/command_executor_service.h"
#include "services/ruby_check.h"

#include <QFileInfo>

namespace {

// Text without a newline comes back whole, and a carriage return before the newline is left for
// the caller to trim.
QString firstLine(const QString &text) { return text.section(u'\n', 0, 0); }

} // namespace

PrerequisitesChecker::PrerequisitesChecker(bool echoToConsole, QObject *parent,
                                           std::chrono::milliseconds probeTimeLimit)
    : QObject(parent), m_echoToConsole(echoToConsole), m_probeTimeLimit(probeTimeLimit) {
    // Every key gets an entry before the first check, so a tool not yet probed reads as not found
    // with an empty version.
    for (const QString &key : toolKeys()) {
        m_status.insert(key, false);
        m_versions.insert(key, QString());
    }
}

PrerequisitesChecker::~PrerequisitesChecker() { m_stopper.stop(); }

const QStringList &PrerequisitesChecker::toolKeys() {
    // The lambda runs once, on the first call. Deriving the keys from checks() means that a new
    // row there gets its status entry without a second list to update.
    static const QStringList keys = [] {
        QStringList list;
        for (const PrerequisiteCheck &check : checks()) list.append(check.statusKey);
        return list;
    }();
    return keys;
}

const QList<PrerequisiteCheck> &PrerequisitesChecker::checks() {
    using Kind = PrerequisiteCheck::Kind;
    const QStringList version{QStringLiteral("--version")};
    // The fields are status key, display name, command, arguments, directory and kind. Rows that
    // end with the empty directory keep the default kind, VersionCommand.
    static const QList<PrerequisiteCheck> list = {
        {QStringLiteral("git"), QStringLiteral("Git"), QStringLiteral("git"), version, {}},
        {QStringLiteral("flutter"), QStringLiteral("Flutter"), QStringLiteral("flutter"), version, {}},
        {QStringLiteral("fvm"), QStringLiteral("FVM"), QStringLiteral("fvm"), version, {}},
        {QStringLiteral("dart"), QStringLiteral("Dart"), QStringLiteral("dart"), version, {}},
        {QStringLiteral("java"), QStringLiteral("Java"), QStringLiteral("java"), version, {}},
        {QStringLiteral("node"), QStringLiteral("Node"), QStringLiteral("node"), version, {}},
        {QStringLiteral("chrome"),
         QStringLiteral("Chrome"),
         {},
         {},
         QStringLiteral("/Applications/Google Chrome.app"),
         Kind::Directory},
        {QStringLiteral("android_studio"),
         QStringLiteral("Android Studio"),
         {},
         {},
         QStringLiteral("/Applications/Android Studio.app"),
         Kind::Directory},
        {QStringLiteral("vs_code"),
         QStringLiteral("VS Code"),
         {},
         {},
         QStringLiteral("/Applications/Visual Studio Code.app"),
         Kind::Directory},
        {QStringLiteral("xcode"),
         QStringLiteral("Xcode"),
         QStringLiteral("/usr/bin/xcodebuild"),
         {QStringLiteral("-version")},
         {}},
        // What set-up itself runs: Ruby and CocoaPods in its first two steps
        // (with the same checks), XcodeGen for the iOS schemes on macOS.
        {QStringLiteral("ruby"),
         QStringLiteral("Ruby"),
         QStringLiteral("ruby"),
         {QStringLiteral("-v")},
         {},
         Kind::Ruby},
        {QStringLiteral("cocoapods"), QStringLiteral("CocoaPods"), QStringLiteral("pod"), version, {}},
#ifdef Q_OS_MACOS
        {QStringLiteral("xcodegen"), QStringLiteral("XcodeGen"), QStringLiteral("xcodegen"), version, {}},
#endif
    };
    return list;
}

// isDir follows symbolic links, so a link to a folder counts as present, while a plain file of
// that name does not.
bool PrerequisitesChecker::checkPath(const QString &path) { return QFileInfo(path).isDir(); }

QCoro::Task<std::optional<QString>> PrerequisitesChecker::checkRuby() {
    const RubyCheck ruby = co_await RubyCheck::run(co_await CommandExecutorService::getFullEnvironment());
    // Only an absent Ruby gives nothing. One that set-up cannot use still counts as found, and the
    // summary carries the objection.
    if (!ruby.isInstalled()) co_return std::nullopt;
    co_return ruby.summary();
}

QCoro::Task<std::optional<QString>> PrerequisitesChecker::checkCommand(QString command, QStringList arguments,
                                                                       std::chrono::milliseconds timeLimit,
                                                                       ProcessStopper stopper) {
    // The handler covers reading the environment as well as running the command, so a failure in
    // either makes this one tool missing and the sequence goes on to the next.
    try {
        const TextMap environment = co_await CommandExecutorService::getFullEnvironment();
        const ProcessResult result =
            co_await ChildProcess::collect(ChildCommand::shell(command, arguments, environment), timeLimit, stopper);
        // The exit code is judged before the text, so a tool that prints a version and then exits
        // with 1 counts as missing.
        if (result.exitCode != 0) co_return std::nullopt;
        // Older JDKs and some tools print their version on standard error only.
        const QString line = firstLine(result.standardOutput).trimmed().isEmpty() ? firstLine(result.standardError)
                                                                                  : firstLine(result.standardOutput);
        // A command that succeeds without output returns an empty string, which still has a value,
        // so the tool counts as found with a blank version.
        co_return line.trimmed();
    } catch (const std::exception &) {
        co_return std::nullopt;
    }
}

// changed is emitted even when the flag keeps its value, as on the first check, since m_loading
// starts as true.
void PrerequisitesChecker::setLoading(bool loading) {
    m_loading = loading;
    emit changed();
}

QCoro::Task<void> PrerequisitesChecker::checkPrerequisites() {
    // A check is the user's fresh look: an SDK installed since the last one counts.
    FlutterManager::forgetSdkSearch();
    // The raw pointer becomes a QPointer inside the coroutine's frame, which turns null when the
    // checker is destroyed.
    return runSequence(this);
}

QCoro::Task<void> PrerequisitesChecker::runSequence(QPointer<PrerequisitesChecker> checker) {
    // No null test is needed yet: the task starts at once, so this runs within the caller's call,
    // before any suspension.
    checker->setLoading(true);
    try {
        for (const PrerequisiteCheck &check : checks()) {
            bool found = false;
            if (check.kind == PrerequisiteCheck::Kind::Directory) {
                found = checkPath(check.directory);
            } else {
                std::optional<QString> version;
                if (check.kind == PrerequisiteCheck::Kind::Ruby)
                    version = co_await checkRuby();
                else
                    version = co_await checkCommand(check.command, check.arguments, checker->m_probeTimeLimit,
                                                    checker->m_stopper);
                // The checker may have gone during the await, so this test must come before any
                // further use of it. The directory branch never suspends and needs none.
                if (!checker) co_return;
                found = version.has_value();
                if (found) {
                    if (checker->m_echoToConsole) printToConsole(check.command + QStringLiteral(": ") + *version);
                    // Versions are keyed by command and statuses by status key: for CocoaPods the
                    // version is under "pod" and the status under "cocoapods".
                    checker->m_versions.insert(check.command, *version);
                }
            }
            checker->m_status.insert(check.statusKey, found);
            emit checker->changed();
        }
    } catch (...) {
        // checkRuby has no handler of its own, so its exceptions arrive here. The flag is lowered
        // before the rethrow, and the probes that had not yet run keep their earlier status.
        if (checker) checker->setLoading(false);
        throw;
    }
    if (checker) checker->setLoading(false);
}

/*
 * Turns the outcome of `ruby -v` into a verdict and words that verdict for the user. run() starts
 * the process and passes a finished result to fromOutput(), which checks the exit code, then the
 * version pattern, then the minimum version. failureMessage() and summary() work from the stored
 * verdict, version and detail alone and do not run Ruby again.
 */
#include "services/ruby_check.h"

#include "environment_managers/child_process.h"

#include <QRegularExpression>

namespace {

// How to get a recent enough Ruby, after "Please install/upgrade Ruby ... using:".
const QString kRubyVersionManagers = QStringLiteral("1. Using rbenv:\n"
                                                    "   rbenv install 3.0.2\n"
                                                    "   rbenv global 3.0.2\n"
                                                    "   rbenv rehash\n"
                                                    "2. Or using rvm:\n"
                                                    "   rvm install 3.0.2\n"
                                                    "   rvm use 3.0.2 --default\n");

QString firstLine(const QString &text) { return text.trimmed().section(u'\n', 0, 0).trimmed(); }

} // namespace

RubyCheck::RubyCheck(Verdict verdict, QString version, QString detail)
    : m_verdict(verdict), m_version(std::move(version)), m_detail(std::move(detail)) {}

QCoro::Task<RubyCheck> RubyCheck::run(TextMap environment) {
    ProcessResult result;
    try {
        result = co_await ChildProcess::collect(
            ChildCommand::direct(QStringLiteral("ruby"), QStringList(QStringLiteral("-v")), std::move(environment)));
    } catch (const std::exception &) {
        // An exception here means that no finished result came back, so the verdict is Missing
        // rather than Failed.
        co_return RubyCheck(Verdict::Missing, QString(), QString());
    }
    co_return fromOutput(result.exitCode, result.standardOutput, result.standardError);
}

// The exit code is judged first, so a version printed by a failing command is not looked at. A
// version is kept for TooOld and Ready only, a detail for Failed and Unreadable only.
RubyCheck RubyCheck::fromOutput(int exitCode, const QString &standardOutput, const QString &standardError) {
    if (exitCode != 0) {
        // Standard output is used only when standard error has no text. Exit code 126 with the
        // error line "no version set" gives "exit code 126: no version set"; with no output the
        // text ends after the number.
        const QString why = firstLine(standardError).isEmpty() ? firstLine(standardOutput) : firstLine(standardError);
        return RubyCheck(
            Verdict::Failed, QString(),
            QStringLiteral("exit code %1%2").arg(exitCode).arg(why.isEmpty() ? QString() : QStringLiteral(": ") + why));
    }
    // The pattern may match anywhere and stops after three numbers: "ruby 3.2.1p31" gives 3.2.1.
    static const QRegularExpression pattern(QStringLiteral("ruby (\\d+\\.\\d+\\.\\d+)"));
    const QString version = pattern.match(standardOutput).captured(1);
    if (version.isEmpty()) return RubyCheck(Verdict::Unreadable, QString(), firstLine(standardOutput));
    return RubyCheck(isVersionSatisfied(version) ? Verdict::Ready : Verdict::TooOld, version, QString());
}

bool RubyCheck::isVersionSatisfied(const QString &version) {
    const QStringList actual = version.split(u'.');
    const QStringList required = minimumVersion().split(u'.');
    for (qsizetype i = 0; i < required.size(); ++i) {
        // A part that is absent counts as 0, so "3.1" is read as 3.1.0 and passes at the second
        // part, 1 against 0.
        const int have = i < actual.size() ? actual[i].toInt() : 0;
        const int need = required[i].toInt();
        if (have != need) return have > need;
    }
    // All parts are equal, and the minimum itself is enough.
    return true;
}

// The number is written out here and in kRubyVersionManagers, so it has to be changed together
// with minimumVersion().
QString RubyCheck::rubyMissingMessage() {
    return QStringLiteral("Ruby is not installed or not accessible.\nPlease install Ruby >= 3.0.2 using:\n") +
           kRubyVersionManagers;
}

QString RubyCheck::rubyTooOldMessage(const QString &version) {
    return QStringLiteral("Ruby version %1 is not sufficient (required >= 3.0.2).\nCurrent version: %1\n"
                          "Please upgrade Ruby using:\n")
               .arg(version) +
           kRubyVersionManagers;
}

QString RubyCheck::failureMessage() const {
    switch (m_verdict) {
    case Verdict::Missing:
        return rubyMissingMessage();
    case Verdict::TooOld:
        return rubyTooOldMessage(m_version);
    case Verdict::Failed:
        return QStringLiteral("Ruby is installed, but `ruby -v` failed with %1.\n"
                              "Repair the Ruby set-up that this names (with rbenv: `rbenv versions` lists what is "
                              "installed, `rbenv global <version>` picks one), then try again.")
            .arg(m_detail);
    case Verdict::Unreadable:
    case Verdict::Ready:
        break;
    }
    return {};
}

QString RubyCheck::summary() const {
    switch (m_verdict) {
    case Verdict::Missing:
        return {};
    case Verdict::Ready:
        return m_version;
    case Verdict::TooOld:
        return QStringLiteral("%1 (too old: set-up needs %2 or newer)").arg(m_version, minimumVersion());
    case Verdict::Failed:
        return QStringLiteral("`ruby -v` failed with ") + m_detail;
    case Verdict::Unreadable:
        return QStringLiteral("version not understood: ") + m_detail;
    }
    return {};
}

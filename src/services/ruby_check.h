#pragma once

#include "environment_managers/text_map.h"

#include <QCoro/QCoroTask>
#include <QString>

// What `ruby -v` says about the Ruby that set-up would use. The runner's check
// before `gem` and `pod` and the Ruby row of the prerequisites both ask this,
// so they always agree.
class RubyCheck {
public:
    enum class Verdict {
        Missing,    // no `ruby` on the search path
        Failed,     // `ruby -v` exited with an error (a shim without a version, ...)
        Unreadable, // it ran, but its line does not say "ruby X.Y.Z"
        TooOld,     // older than minimumVersion()
        Ready,
    };

    // Runs `ruby -v` directly (not through the shell) with `environment`.
    // Never throws.
    static QCoro::Task<RubyCheck> run(TextMap environment);
    // The verdict on a finished `ruby -v`.
    static RubyCheck fromOutput(int exitCode, const QString &standardOutput, const QString &standardError);

    static QString minimumVersion() { return QStringLiteral("3.0.2"); }
    // At least minimumVersion(), compared part by part (3.0.10 > 3.0.2).
    static bool isVersionSatisfied(const QString &version);
    static QString rubyMissingMessage();
    static QString rubyTooOldMessage(const QString &version);

    Verdict verdict() const { return m_verdict; }
    // x.y.z, when the line said it.
    const QString &version() const { return m_version; }
    // Why set-up cannot use this Ruby; empty for Ready and Unreadable, which
    // set-up goes on with.
    QString failureMessage() const;
    // One line for the prerequisites: the version, with what is wrong with it.
    QString summary() const;
    bool isInstalled() const { return m_verdict != Verdict::Missing; }

private:
    RubyCheck(Verdict verdict, QString version, QString detail);

    Verdict m_verdict;
    QString m_version;
    QString m_detail; // the line not understood, or ruby's error line
};

#pragma once

#include "support/temp_dir.h"

#include <QProcess>
#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

// Runs dart_grammar_check over Dart texts, each written to its own file.
// `skipped` is set when the checker was built without the grammar; `reason`
// then says why (for GTEST_SKIP).
struct DartGrammarResult {
    bool skipped = false;
    int exitCode = -1;
    QString report; // the checker's output: file:line:col per ERROR or MISSING node
    QString reason;
};

inline DartGrammarResult checkDartFiles(const QStringList &paths) {
    QProcess checker;
    checker.start(QStringLiteral(PENDREL_DART_GRAMMAR_CHECK), paths);
    checker.waitForFinished(120000);
    DartGrammarResult result;
    result.exitCode = checker.exitStatus() == QProcess::NormalExit ? checker.exitCode() : -1;
    result.report = QString::fromUtf8(checker.readAllStandardOutput());
    result.reason = QString::fromUtf8(checker.readAllStandardError()).trimmed();
    result.skipped = result.exitCode == 77;
    return result;
}

// `texts` are (file name, Dart text); the names show up in the report.
inline DartGrammarResult checkDart(const std::vector<std::pair<QString, QString>> &texts) {
    TempDir dir;
    QStringList paths;
    for (const auto &[name, text] : texts) paths << dir.write(name, text.toUtf8());
    return checkDartFiles(paths);
}

#define SKIP_WITHOUT_DART_GRAMMAR(result)                                                                              \
    if ((result).skipped) GTEST_SKIP() << (result).reason.toStdString()

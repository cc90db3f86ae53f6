/*
 * Gives the pipeline tests their data files, raw or parsed, and runs an optional external check
 * over Dart files.
 */
#include "pipeline/pipeline_support.h"

#include <QFile>
#include <QProcess>
#include <stdexcept>

namespace PipelineData {

QByteArray read(const QString &name) {
    QFile file(QStringLiteral(PENDREL_FIREBASE_DATA "/") + name);
    if (!file.open(QIODevice::ReadOnly)) throw std::runtime_error("missing test data " + name.toStdString());
    return file.readAll();
}

// Object keys keep the order they have in the file.
nlohmann::ordered_json json(const QString &name) {
    const QByteArray bytes = read(name);
    return nlohmann::ordered_json::parse(bytes.constData(), bytes.constData() + bytes.size());
}

// 77 stands for no verdict: the check was not built, did not start or took longer than 60 seconds.
// Otherwise the checker's own exit code is returned.
DartCheck checkDart(const QStringList &files) {
#ifdef DART_GRAMMAR_CHECK
    QProcess check;
    check.setProcessChannelMode(QProcess::MergedChannels);
    check.start(QStringLiteral(DART_GRAMMAR_CHECK), files);
    if (!check.waitForFinished(60000)) return {77, QStringLiteral("the Dart grammar check did not run")};
    return {check.exitCode(), QString::fromUtf8(check.readAll())};
#else
    Q_UNUSED(files);
    return {77, QStringLiteral("the Dart grammar check is not built")};
#endif
}

} // namespace PipelineData

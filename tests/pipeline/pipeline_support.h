#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <nlohmann/json.hpp>

// Test data of the pipeline tests: inputs and reviewed goldens in
// tests/data/firebase, and the Dart grammar check.
namespace PipelineData {

QByteArray read(const QString &name);
nlohmann::ordered_json json(const QString &name);

// Runs the Dart grammar check on the files: its exit code (77 when the check
// is not available here) and its output.
struct DartCheck {
    int exitCode = 77;
    QString output;
};
DartCheck checkDart(const QStringList &files);

} // namespace PipelineData

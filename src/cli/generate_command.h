#pragma once

#include <QString>
#include <QStringList>

// The two actions of the generate-code section without a window, on the
// project stored under KEY in PENDREL_DOCUMENTS_DIR:
//   pendrel generate KEY          the whole set-up pipeline
//   pendrel firebase-files KEY    the Firebase configuration files only
// The log goes to standard output line by line, its red lines (errors) to
// standard error. The access token comes from PENDREL_ACCESS_TOKEN, else the
// credential store; it is never printed. Exit code 0 when the run succeeded,
// 1 when it failed, 128 + the signal after Ctrl-C, SIGTERM or SIGHUP, which
// stop the running command and its process group (or abandon the request in
// flight).
enum class PipelineAction { GenerateCode, RegenerateFirebaseFiles };
int runPipelineAction(const QStringList &args, PipelineAction action, const QString &command, const QString &usage);

int runGenerateCommand(const QStringList &args);
int runFirebaseFilesCommand(const QStringList &args);

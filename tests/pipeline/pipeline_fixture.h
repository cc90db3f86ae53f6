#pragma once

#include "google/google_fixture.h"
#include "services/code_generator_service.h"
#include "support/process_state.h"
#include "support/stub_tools.h"
#include "support/temp_dir.h"

#include <QStringList>

// One call of a stub tool: its name, working directory and exact arguments.
struct ToolCall {
    QString tool;
    QString cwd;
    QStringList args;
    bool operator==(const ToolCall &) const = default;
};
void PrintTo(const ToolCall &call, std::ostream *os);

// The pipeline's world: the built template repository, the real scripts,
// git and keytool; stub ruby, pod and fvm at the front of the child's PATH
// that record each call; the fake Google server answering the configuration
// requests of both environments (Base64 without its trailing "="), and a
// signed-in user. The project folder exists and is empty.
//
// The stubs obey these variables (set with tools.setEnv):
//   STUB_FAIL=ruby|pod            that tool's --version exits 1
//   STUB_FVM_FAIL_CALL=N          the N-th fvm call exits 1
//   STUB_FVM_SLEEP=1              fvm runs `sleep 30` (its pid in <root>/sleep.pid)
//   STUB_CHMOD_FAIL=NAME          chmod of that script exits 1
class PipelineFixture : public GoogleFixture {
public:
    PipelineFixture();

    // A project named `name` in `folder` (the project folder unless given),
    // bound to the fake Firebase apps of both environments, ads off.
    ProjectPtr makeProject(const QString &name = QStringLiteral("Pendrel Shop"), const QString &folder = {}) const;
    Settings settings() const;
    CodeGeneratorService service() const { return CodeGeneratorService(clients.firebaseManagementApi(), settings()); }

    // Runs "Generate Code" to its end; true on success. The log is in `log`.
    bool generate(const ProjectPtr &project, ProcessStopper stopper = {});
    // The commands the runner started, from the log's "$ " header lines.
    QStringList commands() const;
    QList<ToolCall> toolCalls() const;
    bool logHas(const QString &text) const;
    QString file(const QString &relative) const { return folder + u'/' + relative; }
    // The process of the fvm stub's `sleep` (STUB_FVM_SLEEP); 0 until it has started.
    qint64 sleeperPid() const { return pidIn(tools.root() + QStringLiteral("/sleep.pid")); }

    void scriptConfig(const QString &environment, const QByteArray &android, const QByteArray &plist);
    FakeGoogleServer &google() { return server; }

    StubTools tools;
    TempDir work;
    QString folder;    // the project folder
    QString documents; // Pendrel's documents folder
    QString templateRepo = QStringLiteral(PENDREL_TEMPLATE_REPO_DIR);
    QStringList log;
};

/*
 * Builds the shared test world: a project folder, stub ruby, pod and fvm that append their calls
 * to a record file, and scripted answers of the fake Google server. The constructor sets all this
 * up, and variables a test sets later steer the stubs when they run. generate() collects the
 * runner's log lines, which commands() and logHas() read, while toolCalls() parses what the stubs
 * wrote themselves. The ids in makeProject() and the request paths in scriptConfig() must agree,
 * or the scripted answers do not fit the project.
 */
#include "pipeline/pipeline_fixture.h"

#include "pipeline/pipeline_support.h"
#include "support/await.h"

#include <QDir>
#include <QFile>
#include <ostream>

namespace {

// Each stub first writes its call to $PIPELINE_RECORD: "CALL name", "CWD dir",
// one "ARG value" per argument, "END".
const QString kRecord = QStringLiteral(
    "{ printf 'CALL %s\\nCWD %s\\n' \"$STUB_NAME\" \"$(pwd)\"; for a in \"$@\"; do printf 'ARG %s\\n' \"$a\"; done;"
    " printf 'END\\n'; } >> \"$PIPELINE_RECORD\"\n");

// The record comes before the behaviour, so a call that then fails or sleeps is on record too.
QString stub(const QString &name, const QString &behaviour) {
    return QStringLiteral("STUB_NAME=%1\n").arg(name) + kRecord + behaviour;
}

// Strips the padding: the single byte a, which encodes to YQ==, is sent as YQ.
QByteArray configAnswer(const QString &fileName, const QByteArray &contents) {
    QByteArray base64 = contents.toBase64();
    while (base64.endsWith('=')) base64.chop(1);
    return QByteArray::fromStdString(nlohmann::ordered_json{
        {"configFilename", fileName.toStdString()},
        {"configFileContents",
         base64.toStdString()}}.dump());
}

} // namespace

// GoogleTest finds this by its name when it prints a call in a failed check, for example as fvm
// @/work/app [one|two].
void PrintTo(const ToolCall &call, std::ostream *os) {
    *os << call.tool.toStdString() << " @" << call.cwd.toStdString() << " ["
        << call.args.join(QStringLiteral("|")).toStdString() << "]";
}

PipelineFixture::PipelineFixture() {
    folder = work.file(QStringLiteral("app"));
    documents = work.file(QStringLiteral("documents"));
    QDir().mkpath(folder);
    QDir().mkpath(documents);
    // toolCalls() reads this same path, so both have to change together.
    tools.setEnv("PIPELINE_RECORD", tools.root() + QStringLiteral("/record.txt"));
    // ~/.rbenv/shims leads the PATH the runner builds, so the stubs win.
    const QString shims = QStringLiteral(".rbenv/shims");
    tools.addTool(QStringLiteral("ruby"),
                  stub(QStringLiteral("ruby"),
                       QStringLiteral("[ \"$STUB_FAIL\" = ruby ] && [ \"$1\" = --version ] && exit 1\n"
                                      "echo 'ruby 3.2.2 (2023-03-30 revision e51014f9c0) [x86_64-linux]'")),
                  shims);
    tools.addTool(QStringLiteral("pod"),
                  stub(QStringLiteral("pod"), QStringLiteral("[ \"$STUB_FAIL\" = pod ] && exit 1\necho 1.15.2")),
                  shims);
    // The call is recorded before it is counted, so the first call sees n=1 and
    // STUB_FVM_FAIL_CALL=2 fails the second. An unset variable gives an empty text, which no count
    // equals. The shell waits for a sleep in the background, so ending that sleep by its pid lets
    // the call finish with success.
    tools.addTool(
        QStringLiteral("fvm"),
        stub(QStringLiteral("fvm"),
             QStringLiteral(
                 "n=$(grep -c '^CALL fvm$' \"$PIPELINE_RECORD\")\n"
                 "if [ \"$n\" = \"${STUB_FVM_FAIL_CALL:-}\" ]; then echo 'fvm: failing as asked' >&2; exit 1; fi\n"
                 "if [ -n \"${STUB_FVM_SLEEP:-}\" ]; then sleep 30 & echo $! > \"%1/sleep.pid\"; wait; fi\n"
                 "echo \"fvm $*: done\"")
                 .arg(tools.root())),
        shims);
    // This stub does not record its calls, so they are missing from toolCalls(). It hands over to
    // /bin/chmod by the full path, since a plain chmod would find the stub again on the PATH.
    tools.addTool(QStringLiteral("chmod"),
                  QStringLiteral("[ \"$2\" = \"${STUB_CHMOD_FAIL:-}\" ] && exit 1\nexec /bin/chmod \"$@\""), shims);
    signInWith(QStringLiteral("token-for-tests"));
    scriptConfig(QStringLiteral("dev"), PipelineData::read(QStringLiteral("android_dev.json")),
                 PipelineData::read(QStringLiteral("ios_dev.plist")));
    scriptConfig(QStringLiteral("prod"), PipelineData::read(QStringLiteral("android_prod.json")),
                 PipelineData::read(QStringLiteral("ios_prod.plist")));
}

// For dev the Android path ends in projects/shop-dev/androidApps/android-dev/config.
void PipelineFixture::scriptConfig(const QString &environment, const QByteArray &android, const QByteArray &plist) {
    const QString project = QStringLiteral("/fb/v1beta1/projects/shop-%1").arg(environment);
    server.script("GET", project + QStringLiteral("/androidApps/android-%1/config").arg(environment),
                  FakeGoogleServer::Answer{200, configAnswer(QStringLiteral("google-services.json"), android)});
    server.script("GET", project + QStringLiteral("/iosApps/ios-%1/config").arg(environment),
                  FakeGoogleServer::Answer{200, configAnswer(QStringLiteral("GoogleService-Info.plist"), plist)});
}

// The key is fixed and nothing is stored, so two projects made here share their key.
ProjectPtr PipelineFixture::makeProject(const QString &name, const QString &projectFolder) const {
    auto project = std::make_shared<Project>(QStringLiteral("1700000000000"), name, QStringLiteral("com.example.shop"),
                                             projectFolder.isEmpty() ? folder : projectFolder,
                                             QString::fromLatin1(QByteArray("prod icon bytes").toBase64()),
                                             QString::fromLatin1(QByteArray("dev icon bytes").toBase64()));
    for (const QString &env : {QStringLiteral("dev"), QStringLiteral("prod")}) {
        const bool dev = env == u"dev";
        (dev ? project->devFirebaseProjectId : project->prodFirebaseProjectId) = QStringLiteral("shop-") + env;
        (dev ? project->devAndroidAppId : project->prodAndroidAppId) = QStringLiteral("android-") + env;
        (dev ? project->devIosAppId : project->prodIosAppId) = QStringLiteral("ios-") + env;
    }
    return project;
}

// Reads templateRepo and documents at the time of the call, so a test can change them before it
// asks for the service.
Settings PipelineFixture::settings() const {
    Settings s = clients.settings();
    s.templateRepo = templateRepo;
    s.documentsDir = documents;
    return s;
}

bool PipelineFixture::generate(const ProjectPtr &project, ProcessStopper stopper) {
    // Cleared for each run, so commands() and logHas() speak of the last one. The stubs' record
    // file is not cleared, and toolCalls() keeps growing over several runs.
    log.clear();
    return await(service().generateCode(
        project, [this](const QString &line) { log << line; }, stopper));
}

QStringList PipelineFixture::commands() const {
    QStringList result;
    for (const QString &line : log)
        if (line.startsWith(QStringLiteral("\n$ "))) result << line.mid(3);
    return result;
}

// No record file means no calls yet. CWD and ARG lines belong to the latest CALL line, so a CALL
// has to come first. A read while a stub is still writing can return a call without all its
// arguments, and an argument with line breaks does not come back whole.
QList<ToolCall> PipelineFixture::toolCalls() const {
    QFile file(tools.root() + QStringLiteral("/record.txt"));
    if (!file.open(QIODevice::ReadOnly)) return {};
    QList<ToolCall> calls;
    for (const QString &line : QString::fromUtf8(file.readAll()).split(u'\n')) {
        if (line.startsWith(QStringLiteral("CALL ")))
            calls.append({line.mid(5), {}, {}});
        else if (line.startsWith(QStringLiteral("CWD ")))
            calls.last().cwd = line.mid(4);
        else if (line.startsWith(QStringLiteral("ARG ")))
            calls.last().args << line.mid(4);
    }
    return calls;
}

// Looks at one entry at a time, so a text that spans two entries is not found.
bool PipelineFixture::logHas(const QString &text) const {
    for (const QString &line : log)
        if (line.contains(text)) return true;
    return false;
}

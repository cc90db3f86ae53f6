#include "base/block_on.h"
#include "cli/command_line.h"
#include "cli/headless_google.h"
#include "cli/project_target.h"
#include "cli/workspace_commands.h"
#include "models/auth_fields.h"
#include "services/code_generator_service.h"
#include "services/upload_keystore.h"

namespace {

const QString kUsage = QStringLiteral(
    "usage: pendrel auth sha KEY --env dev|prod\n"
    "Reads the SHA-1 and SHA-256 fingerprints of the upload keystore\n"
    "<folder>/<slug>.jks of project KEY (alias <slug>, its password from\n"
    "android/key.properties) and uploads both to the environment's Android app;\n"
    "prints them as \"sha1 HEX\" and \"sha256 HEX\".\n"
    "The access token comes from PENDREL_ACCESS_TOKEN, else the credential store.\n");

QCoro::Task<int> sha(const CommandLine &line, ProjectPtr project, QString environment) {
    const AuthFields fields = AuthFields::of(environment);
    const std::optional<QString> firebaseProjectId = (*project).*fields.firebaseProjectId;
    const std::optional<QString> androidAppId = (*project).*fields.androidAppId;
    if (!firebaseProjectId)
        co_return line.failure(QStringLiteral("no Firebase project is bound to the %1 environment").arg(environment));
    if (!androidAppId)
        co_return line.failure(QStringLiteral("no Android app is chosen for the %1 environment").arg(environment));
    const QString keystore = CodeGeneratorService::slug(project->name);
    const ShaFingerprints fingerprints = co_await FirebaseManagementApi::getSHACertificates(
        project->path, keystore, UploadKeystore(project->path, keystore).storePassword());
    const std::unique_ptr<HeadlessGoogle> google = co_await HeadlessGoogle::open();
    co_await google->firebaseManagementApi().addSHACertificates(*firebaseProjectId, *androidAppId, fingerprints.sha1,
                                                               fingerprints.sha256);
    CommandLine::printData(QStringLiteral("sha1 ") + fingerprints.sha1);
    CommandLine::printData(QStringLiteral("sha256 ") + fingerprints.sha256);
    co_return ExitCode::ok;
}

QCoro::Task<int> authCommand(QStringList args) {
    CommandLine line(QStringLiteral("auth"), kUsage, {"--env"});
    if (const auto code = line.parse(args)) co_return *code;
    co_return co_await runReadingProject(line, QStringLiteral("sha"), sha);
}

} // namespace

int runAuthCommand(const QStringList &args) { return blockOn(authCommand(args)); }

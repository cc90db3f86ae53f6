/*
 * Clones the template project and registers fake command-line tools, so a deployment can run in a
 * test.
 */
#include "deployment/deployment_stand_ins.h"

#include <QProcess>

bool cloneTemplate(const QString &folder) {
    return QProcess::execute(QStringLiteral("git"),
                             {"clone", "-q", "-b", "widgets", QStringLiteral(PENDREL_TEMPLATE_REPO_DIR), folder}) == 0;
}

void addDeploymentStandIns(StubTools &tools, const QString &fastlaneBody) {
    const QString shims = QStringLiteral(".rbenv/shims");
    // Answers with a path in the shims folder for whatever name it is asked, without checking that
    // the tool exists.
    tools.addTool(QStringLiteral("which"), QStringLiteral("echo \"$HOME/.rbenv/shims/$1\""), shims);
    tools.addTool(QStringLiteral("bundle"), QStringLiteral("exit 0"), shims);
    tools.addTool(QStringLiteral("fastlane"), fastlaneBody, shims);
    tools.setEnv("DEPLOY_PLATFORMS", QStringLiteral("android"));
}

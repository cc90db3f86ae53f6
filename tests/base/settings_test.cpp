#include "base/settings.h"

#include "base/bundled_template.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(Settings, EnvironmentOverridesDefaultsAndTrailingSlashesGo) {
    QProcessEnvironment env;
    env.insert("PENDREL_DOCUMENTS_DIR", "/tmp/docs/");
    env.insert("PENDREL_FIREBASE_MANAGEMENT_URL", "http://127.0.0.1:9000/");
    const Settings s = Settings::fromEnvironment(env);
    EXPECT_EQ(s.documentsDir, "/tmp/docs");
    EXPECT_EQ(s.firebaseManagementUrl, "http://127.0.0.1:9000");
    EXPECT_EQ(s.cloudResourceManagerUrl, "https://cloudresourcemanager.googleapis.com");
}

TEST(Settings, EmptyVariablesKeepTheDefault) {
    QProcessEnvironment env;
    env.insert("PENDREL_FCM_URL", "");
    EXPECT_EQ(Settings::fromEnvironment(env).fcmUrl, "https://fcm.googleapis.com/v1/projects");
}

TEST(Settings, TheInstalledTemplateBesideTheProgramComesBeforeTheBuildOne) {
    QTemporaryDir prefix;
    ASSERT_TRUE(QDir(prefix.path()).mkpath("bin"));
    const QString programDir = prefix.path() + "/bin";
    EXPECT_EQ(BundledTemplate::repository(programDir), PENDREL_TEMPLATE_REPO_DIR);

    const QString installed = prefix.path() + "/share/pendrel/template.bundle";
    ASSERT_TRUE(QDir(prefix.path()).mkpath("share/pendrel"));
    QFile bundle(installed);
    ASSERT_TRUE(bundle.open(QIODevice::WriteOnly));
    bundle.close();
    EXPECT_EQ(BundledTemplate::repository(programDir), installed);
}

TEST(Settings, TheTemplateVariableOverridesTheBundledTemplate) {
    QProcessEnvironment env;
    env.insert("PENDREL_TEMPLATE_REPO", "https://example.com/template.git");
    EXPECT_EQ(Settings::fromEnvironment(env).templateRepo, "https://example.com/template.git");
    EXPECT_EQ(Settings::fromEnvironment(QProcessEnvironment()).templateRepo,
              BundledTemplate::repository(QCoreApplication::applicationDirPath()));
}

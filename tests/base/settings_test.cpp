#include "base/settings.h"

#include "base/bundled_template.h"
#include "base/errors.h"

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

TEST(Settings, HttpLimitsComeFromTheEnvironmentAndAnythingButAWholeNumberOfMillisecondsIsRefused) {
    const struct {
        const char *value;
        long long expectedMs; // -1: refused
    } table[] = {{nullptr, 0},
                 {"", 0},
                 {"5000", 5000},
                 {"3600000", 3600000},
                 {"0", -1},
                 {"-1", -1},
                 {"soon", -1},
                 {"1.5", -1},
                 {"3600001", -1},
                 {"99999999999", -1},
                 {"99999999999999999999", -1}};
    for (const char *variable : {"PENDREL_HTTP_TIMEOUT_MS", "PENDREL_HTTP_DEADLINE_MS"}) {
        const bool silence = QByteArrayView(variable) == "PENDREL_HTTP_TIMEOUT_MS";
        for (const auto &row : table) {
            SCOPED_TRACE(std::string(variable) + "=" + (row.value ? row.value : "(unset)"));
            QProcessEnvironment env;
            if (row.value) env.insert(QString::fromLatin1(variable), QString::fromLatin1(row.value));
            if (row.expectedMs < 0) {
                try {
                    Settings::fromEnvironment(env);
                    ADD_FAILURE() << "accepted";
                } catch (const Exception &error) {
                    EXPECT_EQ(error.message(), QStringLiteral("%1 must be a whole number of milliseconds from 1 to "
                                                              "3600000, not '%2'")
                                                   .arg(QString::fromLatin1(variable), QString::fromLatin1(row.value)));
                }
                continue;
            }
            const HttpLimits limits = Settings::fromEnvironment(env).http;
            const HttpLimits defaults;
            const auto expected = std::chrono::milliseconds(row.expectedMs);
            EXPECT_EQ(limits.silence, silence && row.expectedMs ? expected : defaults.silence);
            EXPECT_EQ(limits.deadline, !silence && row.expectedMs ? expected : defaults.deadline);
        }
    }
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

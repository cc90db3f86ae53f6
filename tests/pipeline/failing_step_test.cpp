#include "pipeline/pipeline_fixture.h"

#include <QFileInfo>

namespace {

// Each step made to fail in turn: the run stops there, no later step begins,
// and the log ends with the red line. Steps 3, 9, 10, 15 and 16 fail for real
// reasons (a refused folder, a bad bundle id, a slug too short for a
// keystore password, bad client and ads ids); the others through the stubs.
struct FailingStep {
    int step;
    void (*arrange)(PipelineFixture &fixture, Project &project);
    const char *error;          // part of the red line
    const char *scriptLeft;     // a script that must stay in the folder, or ""
};

class StepFailure : public PipelineFixture, public ::testing::WithParamInterface<FailingStep> {};

TEST_P(StepFailure, StopsAtTheFailingStep) {
    const FailingStep &c = GetParam();
    const ProjectPtr project = makeProject();
    c.arrange(*this, *project);
    QFile keep(documents + QStringLiteral("/projects.box"));
    ASSERT_TRUE(keep.open(QIODevice::WriteOnly));
    keep.close();

    EXPECT_FALSE(generate(project));

    EXPECT_TRUE(logHas(QStringLiteral("Step %1 of 16:").arg(c.step))) << log.join(u'\n').toStdString();
    if (c.step < 16) {
        EXPECT_FALSE(logHas(QStringLiteral("Step %1 of 16:").arg(c.step + 1)));
    }
    EXPECT_TRUE(log.last().startsWith(QStringLiteral("\n❌ Error during code generation: "))) << log.last().toStdString();
    EXPECT_TRUE(log.last().contains(QString::fromUtf8(c.error))) << log.last().toStdString();
    if (*c.scriptLeft) {
        EXPECT_TRUE(QFileInfo::exists(project->path + u'/' + QString::fromLatin1(c.scriptLeft))) << c.scriptLeft;
    }
    EXPECT_TRUE(keep.exists()) << "the documents folder was touched";
    if (c.step < 3) {
        EXPECT_TRUE(QDir(folder).isEmpty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    EachStep, StepFailure,
    ::testing::Values(
        FailingStep{1, [](PipelineFixture &f, Project &) { f.tools.setEnv("STUB_FAIL", "ruby"); }, "exit code 1", ""},
        FailingStep{2, [](PipelineFixture &f, Project &) { f.tools.setEnv("STUB_FAIL", "pod"); }, "exit code 1", ""},
        FailingStep{3, [](PipelineFixture &f, Project &p) { p.path = f.documents; },
                    "Refusing to delete the project folder", ""},
        FailingStep{4, [](PipelineFixture &f, Project &) { f.templateRepo += QStringLiteral("-missing"); }, "exit code 128", ""},
        FailingStep{5, [](PipelineFixture &f, Project &) { f.tools.setEnv("STUB_CHMOD_FAIL", "remove_ads.sh"); },
                    "exit code 1", "remove_ads.sh"},
        FailingStep{6, [](PipelineFixture &f, Project &) { f.tools.addTool("xcodegen", "exit 1", ".rbenv/shims"); },
                    "exit code 1", "clean.sh"},
        FailingStep{7, [](PipelineFixture &, Project &p) { p.prodIcon = Utf8Text(QStringLiteral("not Base64!")); }, "FormatException", ""},
        FailingStep{8, [](PipelineFixture &f, Project &) { f.tools.setEnv("STUB_FVM_FAIL_CALL", "1"); }, "exit code 1", ""},
        FailingStep{9, [](PipelineFixture &, Project &p) { p.bundleId = QStringLiteral("not a bundle id"); }, "exit code 1", "rename.sh"},
        FailingStep{10, [](PipelineFixture &, Project &p) { p.name = QStringLiteral("Shop"); }, "exit code 1", "generate_keystore.sh"},
        FailingStep{11, [](PipelineFixture &f, Project &) { f.tools.setEnv("STUB_FVM_FAIL_CALL", "2"); }, "exit code 1", ""},
        FailingStep{12, [](PipelineFixture &f, Project &) { f.tools.setEnv("STUB_FVM_FAIL_CALL", "3"); }, "exit code 1", ""},
        FailingStep{13, [](PipelineFixture &f, Project &) { f.tools.setEnv("STUB_FVM_FAIL_CALL", "4"); }, "exit code 1", ""},
        FailingStep{14, [](PipelineFixture &f, Project &) {
                        f.google().script("GET", QStringLiteral("/fb/v1beta1/projects/shop-dev/androidApps/android-dev/config"),
                                        FakeGoogleServer::Answer{403, R"({"error":{"code":403}})"});
                    }, "HttpException: 403", ""},
        FailingStep{15, [](PipelineFixture &, Project &p) { p.googleClientIdDev = QStringLiteral("bad id!"); }, "exit code 1",
                    "setup_google_login.sh"},
        FailingStep{16,
                    [](PipelineFixture &, Project &p) {
                        p.isAdMobEnabledProd = true;
                        p.adMobConfigProd = AdMobConfig(QStringLiteral("bad id!"), QStringLiteral("ca-app-pub-1~2"));
                    },
                    "exit code 1", "setup_admob_credentials.sh"}),
    [](const auto &info) { return "Step" + std::to_string(info.param.step); });

} // namespace

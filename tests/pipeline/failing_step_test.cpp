#include "pipeline/pipeline_fixture.h"

#include <QDirIterator>
#include <QFileInfo>

namespace {

QStringList filesBelow(const QString &root) {
    QStringList files;
    QDirIterator it(root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) files << QDir(root).relativeFilePath(it.next());
    files.sort();
    return files;
}

void writeFile(const QString &path, const QByteArray &bytes) {
    QFile file(path);
    if (file.open(QIODevice::WriteOnly)) file.write(bytes);
}

// Each step made to fail in turn: the run stops there, no later step begins,
// and the log ends with the red line; up to step 4 the project folder is left
// exactly as it was. Steps 3, 4, 9, 10, 15 and 16 fail for real reasons (a
// refused folder, an upload key that cannot be kept, a bad bundle id, a kept
// keystore without its password, bad client and ads ids); the others through
// the stubs. Step 6 runs a command on macOS only.
struct FailingStep {
    int step;
    void (*arrange)(PipelineFixture &fixture, Project &project);
    const char *error;      // part of the red line
    const char *scriptLeft; // a script that must stay in the folder, or ""
};

class StepFailure : public PipelineFixture, public ::testing::WithParamInterface<FailingStep> {};

TEST_P(StepFailure, StopsAtTheFailingStep) {
    const FailingStep &c = GetParam();
    const ProjectPtr project = makeProject();
    c.arrange(*this, *project);
    QFile keep(documents + QStringLiteral("/projects.box"));
    ASSERT_TRUE(keep.open(QIODevice::WriteOnly));
    keep.close();
    const QStringList before = filesBelow(folder);
    const QStringList besideBefore = QDir(work.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);

    EXPECT_FALSE(generate(project));

    EXPECT_TRUE(logHas(QStringLiteral("Step %1 of 16:").arg(c.step))) << log.join(u'\n').toStdString();
    if (c.step < 16) {
        EXPECT_FALSE(logHas(QStringLiteral("Step %1 of 16:").arg(c.step + 1)));
    }
    EXPECT_TRUE(log.last().startsWith(QStringLiteral("\n❌ Error during code generation: ")))
        << log.last().toStdString();
    EXPECT_TRUE(log.last().contains(QString::fromUtf8(c.error))) << log.last().toStdString();
    if (*c.scriptLeft) {
        EXPECT_TRUE(QFileInfo::exists(project->path + u'/' + QString::fromLatin1(c.scriptLeft))) << c.scriptLeft;
    }
    EXPECT_TRUE(keep.exists()) << "the documents folder was touched";
    if (c.step <= 4) {
        EXPECT_EQ(filesBelow(folder), before);
        EXPECT_EQ(QDir(work.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), besideBefore)
            << "the new folder was left beside the project folder";
    }
}

const FailingStep kSteps[] = {
    FailingStep{1, [](PipelineFixture &f, Project &) { f.tools.setEnv("STUB_FAIL", "ruby"); }, "exit code 1", ""},
    FailingStep{2, [](PipelineFixture &f, Project &) { f.tools.setEnv("STUB_FAIL", "pod"); }, "exit code 1", ""},
    FailingStep{3, [](PipelineFixture &f, Project &p) { p.path = f.documents; },
                "Refusing to replace the project folder", ""},
    FailingStep{4,
                [](PipelineFixture &f, Project &) { QDir().mkpath(f.file(QStringLiteral("android/key.properties"))); },
                "Cannot keep the upload key", ""},
    FailingStep{5, [](PipelineFixture &f, Project &) { f.tools.setEnv("STUB_CHMOD_FAIL", "remove_ads.sh"); },
                "exit code 1", "remove_ads.sh"},
#ifdef Q_OS_MACOS
    FailingStep{6, [](PipelineFixture &f, Project &) { f.tools.addTool("xcodegen", "exit 1", ".rbenv/shims"); },
                "exit code 1", "clean.sh"},
#endif
    FailingStep{7, [](PipelineFixture &, Project &p) { p.prodIcon = Utf8Text(QStringLiteral("not Base64!")); },
                "FormatException", ""},
    FailingStep{8, [](PipelineFixture &f, Project &) { f.tools.setEnv("STUB_FVM_FAIL_CALL", "1"); }, "exit code 1", ""},
    FailingStep{9, [](PipelineFixture &, Project &p) { p.bundleId = QStringLiteral("not a bundle id"); }, "exit code 1",
                "rename.sh"},
    FailingStep{10, [](PipelineFixture &f, Project &) { writeFile(f.file(QStringLiteral("pendrel_shop.jks")), "key"); },
                "android/key.properties, which holds its password, is not", ""},
    FailingStep{11, [](PipelineFixture &f, Project &) { f.tools.setEnv("STUB_FVM_FAIL_CALL", "2"); }, "exit code 1",
                ""},
    FailingStep{12, [](PipelineFixture &f, Project &) { f.tools.setEnv("STUB_FVM_FAIL_CALL", "3"); }, "exit code 1",
                ""},
    FailingStep{13, [](PipelineFixture &f, Project &) { f.tools.setEnv("STUB_FVM_FAIL_CALL", "4"); }, "exit code 1",
                ""},
    FailingStep{14,
                [](PipelineFixture &f, Project &) {
                    f.google().script("GET",
                                      QStringLiteral("/fb/v1beta1/projects/shop-dev/androidApps/android-dev/config"),
                                      FakeGoogleServer::Answer{403, R"({"error":{"code":403}})"});
                },
                "HttpException: 403", ""},
    FailingStep{15, [](PipelineFixture &, Project &p) { p.googleClientIdDev = QStringLiteral("bad id!"); },
                "exit code 1", "setup_google_login.sh"},
    FailingStep{16,
                [](PipelineFixture &, Project &p) {
                    p.isAdMobEnabledProd = true;
                    p.adMobConfigProd = AdMobConfig(QStringLiteral("bad id!"), QStringLiteral("ca-app-pub-1~2"));
                },
                "exit code 1", "setup_admob_credentials.sh"},
};

INSTANTIATE_TEST_SUITE_P(EachStep, StepFailure, ::testing::ValuesIn(kSteps),
                         [](const auto &info) { return "Step" + std::to_string(info.param.step); });

} // namespace

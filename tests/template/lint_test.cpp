// Static checks of the scripts and Dart sources that the template and the
// packaged scripts consist of.
#include "template_clone.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>

// Runs outside tools (shellcheck, ruby, git and the Dart grammar check) over the shipped sources
// and turns their exit codes into test results. Where shellcheck or ruby is not installed, or the
// grammar check exits with 77, the test is skipped, not failed. The first two tests read the
// source directories named by compile-time macros, while the last two work on a fresh
// TemplateClone and so see what git delivers. The tests share no state and can run in any order.
TEST(TemplateLint, ShellcheckPassesOnEveryScript) {
    const QString shellcheck = QStandardPaths::findExecutable(QStringLiteral("shellcheck"));
    if (shellcheck.isEmpty()) GTEST_SKIP() << "shellcheck is not installed (scripts/bootstrap installs it)";

    const QDir scripts(QStringLiteral(PENDREL_SCRIPTS_DIR));
    const QDir templateDir(QStringLiteral(PENDREL_TEMPLATE_DIR));
    QStringList files;
    for (const QString &name : scripts.entryList({QStringLiteral("*.sh")}, QDir::Files))
        files << scripts.filePath(name);
    // entryList does not descend into subdirectories, so the shared part under fastlane is added
    // by name below.
    for (const QString &name : templateDir.entryList({QStringLiteral("*.sh")}, QDir::Files))
        files << templateDir.filePath(name);
    files << templateDir.filePath(QStringLiteral("fastlane/deploy_env.sh"));
    // The exact count catches a wrong directory or a script that is no longer picked up. Adding a
    // script means raising it.
    ASSERT_EQ(files.size(), 10)
        << files.join(u' ').toStdString(); // six packaged, three of the template, their shared part

    QProcess process;
    // Findings and error messages land in one stream, so readAll below shows both.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.setWorkingDirectory(templateDir.path()); // the deployment scripts source fastlane/deploy_env.sh
    process.start(shellcheck, QStringList{QStringLiteral("--shell=sh"), QStringLiteral("--external-sources")} + files);
    // False on a timeout after two minutes or when the process never started; the exit code would
    // mean nothing then.
    ASSERT_TRUE(process.waitForFinished(120000));
    EXPECT_EQ(process.exitCode(), 0) << process.readAll().toStdString();
}

// The fastlane files are Ruby: each must parse, and the Gemfile and
// Pluginfile pin what setup_fastlane.sh installs.
TEST(TemplateLint, FastlaneFilesParseAndPinTheirGems) {
    const QDir templateDir(QStringLiteral(PENDREL_TEMPLATE_DIR));
    // The order matters: the pin checks below read files[0] and files[2].
    const QStringList files = {templateDir.filePath(QStringLiteral("Gemfile")),
                               templateDir.filePath(QStringLiteral("fastlane/Fastfile")),
                               templateDir.filePath(QStringLiteral("fastlane/Pluginfile")),
                               templateDir.filePath(QStringLiteral("fastlane/Appfile"))};
    const QString ruby = QStandardPaths::findExecutable(QStringLiteral("ruby"));
    if (ruby.isEmpty()) GTEST_SKIP() << "ruby is not installed (scripts/bootstrap installs it)";
    for (const QString &file : files) {
        QProcess process;
        process.setProcessChannelMode(QProcess::MergedChannels);
        // With -c ruby only checks the syntax and runs nothing, so fastlane itself need not be
        // installed.
        process.start(ruby, {QStringLiteral("-c"), file});
        ASSERT_TRUE(process.waitForFinished(60000));
        EXPECT_EQ(process.exitCode(), 0) << file.toStdString() << ": " << process.readAll().toStdString();
    }
    // An unreadable file gives an empty string, which then fails as a missing pin.
    const auto read = [](const QString &path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    };
    // The delimiter re is needed because the pattern itself contains a parenthesis followed by a
    // quote, which would end a plain raw string.
    const QRegularExpression fastlane(QStringLiteral(R"re(gem "fastlane", "~> 2\.(\d+)")re"));
    const auto pinned = fastlane.match(read(files[0]));
    ASSERT_TRUE(pinned.hasMatch()) << "the Gemfile does not pin fastlane 2.x";
    // Compared as numbers: "~> 2.225" passes, while "~> 2.99" fails although its text would sort
    // higher.
    EXPECT_GE(pinned.captured(1).toInt(), 225) << "app_store_connect_api_key and friends need a recent 2.x";
    EXPECT_TRUE(read(files[2]).contains(
        QRegularExpression(QStringLiteral(R"re(gem "fastlane-plugin-firebase_app_distribution", "~> \d)re"))))
        << "the Pluginfile does not pin the plugin";
}

TEST(TemplateLint, EveryDartFileParses) {
    TemplateClone clone;
    const QStringList files = clone.dartFiles();
    // An empty or short list would otherwise pass without checking much.
    ASSERT_GE(files.size(), 10);
    const ProcessResult check = checkDartGrammar(files);
    if (check.exitCode == 77) GTEST_SKIP() << check.output.toStdString();
    EXPECT_EQ(check.exitCode, 0) << check.output.toStdString();
}

TEST(TemplateLint, TheRepositoryHoldsOneReproducibleCommitOnWidgets) {
    TemplateClone clone;
    const ProcessResult branches = clone.run(
        QStringLiteral("git"), {QStringLiteral("ls-remote"), QStringLiteral("--heads"), QStringLiteral("origin")});
    ASSERT_EQ(branches.exitCode, 0) << branches.output.toStdString();
    // ls-remote prints one line per branch, so one line break means exactly one branch.
    EXPECT_EQ(branches.output.count(u'\n'), 1) << branches.output.toStdString();
    EXPECT_TRUE(branches.output.trimmed().endsWith(QLatin1String("refs/heads/widgets")));
    const ProcessResult log =
        clone.run(QStringLiteral("git"), {QStringLiteral("log"), QStringLiteral("--format=%an %cn %ad %cd"),
                                          QStringLiteral("--date=iso-strict")});
    // Comparing the whole output also proves that there is a single commit, since a second one
    // would add a line.
    EXPECT_EQ(log.output, QStringLiteral("Pendrel Pendrel 2024-01-01T00:00:00+00:00 2024-01-01T00:00:00+00:00\n"));
    // Porcelain status prints a line for each changed or untracked file, so no output means the
    // checkout equals the commit.
    const ProcessResult status =
        clone.run(QStringLiteral("git"), {QStringLiteral("status"), QStringLiteral("--porcelain")});
    EXPECT_TRUE(status.output.isEmpty()) << status.output.toStdString();
    // What the set-up pipeline relies on in every clone.
    for (const char *required :
         {"ios", "assets/launcher_icons", "flutter_launcher_icons-dev.yaml", "flutter_launcher_icons-prod.yaml",
          "setup_fastlane.sh", "deploy_dev.sh", "deploy_prod.sh", "lib/firebase_options_dev.dart",
          "lib/firebase_options_prod.dart", ".gitignore"})
        EXPECT_TRUE(clone.exists(QString::fromUtf8(required))) << required;
    EXPECT_FALSE(clone.exists(QStringLiteral("CMakeLists.txt")));
    // The executable bit has to be recorded in the commit to arrive in a clone.
    EXPECT_TRUE(QFileInfo(clone.file(QStringLiteral("deploy_dev.sh"))).isExecutable());
}

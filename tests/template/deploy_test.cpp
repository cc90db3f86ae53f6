// The template's deployment scripts against a stand-in fastlane that records
// how it was called and with which environment.
#include "template_clone.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// A clone with a stand-in fastlane first on PATH; each call writes
// "<platform> <lane>" to the call log and its environment to
// fastlane-<platform>-<lane>.env beside the project.
class DeployFixture : public ::testing::Test {
protected:
    void SetUp() override {
        clone.write(QStringLiteral("../bin/fastlane"), QStringLiteral("#!/bin/sh\n"
                                                                      "printf '%s\\n' \"$*\" >> \"%1/fastlane.calls\"\n"
                                                                      "env > \"%1/fastlane-$1-$2.env\"\n"
                                                                      "exit \"${FASTLANE_STUB_EXIT:-0}\"\n")
                                                           .arg(clone.parent()));
        ASSERT_EQ(
            clone.run(QStringLiteral("chmod"), {QStringLiteral("+x"), clone.parent() + QStringLiteral("/bin/fastlane")})
                .exitCode,
            0);
        env.insert(QStringLiteral("PATH"), clone.parent() + QStringLiteral("/bin:/usr/bin:/bin"));
        // A value inherited from the shell that runs the tests would otherwise choose the
        // platforms; deploy() sets the variable again when it is given some.
        env.remove(QStringLiteral("DEPLOY_PLATFORMS"));
        // credential() opens files in this folder with QFile, which does not create missing
        // folders.
        QDir().mkpath(clone.parent() + QStringLiteral("/outside"));
    }

    // A credential file outside the project; `copied` also puts the copy
    // into the project's credentials folder, as the deployment section does.
    QString credential(const QString &name, bool copied) {
        // Needs the `outside` folder that SetUp() makes.
        const QString original = clone.parent() + QStringLiteral("/outside/") + name;
        QFile file(original);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("{}");
        file.close();
        // The copy keeps the file's name, while the caller still gets the path outside the
        // project. The environment file therefore names the outside file, and the script has to
        // find the copy by itself.
        if (copied) clone.write(QStringLiteral("credentials/") + name, QStringLiteral("{}"));
        return original;
    }

    // The development file, line for line as the deployment section writes it.
    void writeDevelopmentFile(const QMap<QString, QString> &v) {
        // The uneven spelling below matters: SCHEME has spaces around its equals sign and
        // FLUTTER_VERSION has no quotes, and the script must read both like the other values.
        // CREDENTIALS fills two variables, the Firebase path and the Android store path. A key
        // missing from `v` gives an empty value, not an error.
        const QString hashes = QStringLiteral("########################");
        clone.write(
            QStringLiteral(".env.development"),
            QStringList{
                QStringLiteral("SCHEME = \"%1\"").arg(v.value(QStringLiteral("SCHEME"))),
                QStringLiteral("# App identifier"),
                QStringLiteral("BUNDLE_IDENTIFIER=\"%1\"").arg(v.value(QStringLiteral("BUNDLE_IDENTIFIER"))),
                QStringLiteral("# Apple team ID"),
                QStringLiteral("IOS_TEAM_ID=\"%1\"").arg(v.value(QStringLiteral("IOS_TEAM_ID"))),
                hashes,
                QStringLiteral("####### Firebase #######"),
                hashes,
                QStringLiteral("# Path to google credentials file for firebase upload"),
                QStringLiteral("FIREBASE_APP_DISTRIBUTION_CREDENTIALS_FILE_PATH=\"%1\"")
                    .arg(v.value(QStringLiteral("CREDENTIALS"))),
                QStringLiteral("# Firebase app id (you can find it in project settings)"),
                QStringLiteral("ANDROID_FIREBASE_APP_DISTRIBUTION_APP=\"%1\"")
                    .arg(v.value(QStringLiteral("ANDROID_APP"))),
                QStringLiteral("# Testers, separate with comma"),
                QStringLiteral("ANDROID_FIREBASE_APP_DISTRIBUTION_TESTERS=\"%1\"")
                    .arg(v.value(QStringLiteral("ANDROID_TESTERS"))),
                QStringLiteral("# Firebase app id (you can find it in project settings)"),
                QStringLiteral("IOS_FIREBASE_APP_DISTRIBUTION_APP=\"%1\"").arg(v.value(QStringLiteral("IOS_APP"))),
                QStringLiteral("# Testers, separate with comma"),
                QStringLiteral("IOS_FIREBASE_APP_DISTRIBUTION_TESTERS=\"%1\"")
                    .arg(v.value(QStringLiteral("IOS_TESTERS"))),
                hashes,
                QStringLiteral("######## Stores ########"),
                hashes,
                QStringLiteral("#JSON key file that will give us access to the play store"),
                QStringLiteral("ANDROID_FIREBASE_APP_DISTRIBUTION_CREDENTIALS_FILE_PATH=\"%1\"")
                    .arg(v.value(QStringLiteral("CREDENTIALS"))),
                QStringLiteral("# Flutter version"),
                QStringLiteral("FLUTTER_VERSION=%1").arg(v.value(QStringLiteral("FLUTTER_VERSION"))),
            }
                    .join(u'\n') +
                u'\n');
    }

    // Writes .env.production from a map whose keys are partly shorter than the variables: PLAY_KEY
    // fills the Android credentials path and P8_NAME the end of PATH_TO_THE_P8_KEY. The $PWD/
    // before the key's name is written as plain text, so it is the script that must turn it into
    // the project folder. As in the development file, a key missing from the map gives an empty
    // value.
    void writeProductionFile(const QMap<QString, QString> &v) {
        const QString hashes = QStringLiteral("########################");
        clone.write(QStringLiteral(".env.production"),
                    QStringList{
                        QStringLiteral("SCHEME = \"%1\"").arg(v.value(QStringLiteral("SCHEME"))),
                        QStringLiteral("# App identifier"),
                        QStringLiteral("BUNDLE_IDENTIFIER=\"%1\"").arg(v.value(QStringLiteral("BUNDLE_IDENTIFIER"))),
                        QString(),
                        hashes,
                        QStringLiteral("####### Firebase #######"),
                        hashes,
                        QString(),
                        hashes,
                        QStringLiteral("######## Stores ########"),
                        hashes,
                        QStringLiteral("#JSON key file that will give us access to the play store"),
                        QStringLiteral("ANDROID_FIREBASE_APP_DISTRIBUTION_CREDENTIALS_FILE_PATH=\"%1\"")
                            .arg(v.value(QStringLiteral("PLAY_KEY"))),
                        QStringLiteral("# KEY id that will give us access to the apple store"),
                        QStringLiteral("KEY_ID=\"%1\"").arg(v.value(QStringLiteral("KEY_ID"))),
                        QStringLiteral("# KEY issuer id that will give us access to the apple store"),
                        QStringLiteral("KEY_ISSUER_ID=\"%1\"").arg(v.value(QStringLiteral("KEY_ISSUER_ID"))),
                        QStringLiteral("# API Key file that will give us access to the apple store"),
                        QStringLiteral("PATH_TO_THE_P8_KEY=\"$PWD/%1\"").arg(v.value(QStringLiteral("P8_NAME"))),
                        QStringLiteral("# Flutter version"),
                        QStringLiteral("FLUTTER_VERSION=%1").arg(v.value(QStringLiteral("FLUTTER_VERSION"))),
                    }
                            .join(u'\n') +
                        u'\n');
    }

    // Returns a complete set of development values for a test to change before writing the file.
    // It also has an effect on disk: credential() creates firebase.json outside the project and
    // its copy inside, so each call writes both again.
    QMap<QString, QString> development() {
        return {{QStringLiteral("SCHEME"), QStringLiteral("dev")},
                {QStringLiteral("BUNDLE_IDENTIFIER"), QStringLiteral("com.acme.shop.dev")},
                {QStringLiteral("IOS_TEAM_ID"), QStringLiteral("TEAM123456")},
                {QStringLiteral("CREDENTIALS"), credential(QStringLiteral("firebase.json"), true)},
                {QStringLiteral("ANDROID_APP"), QStringLiteral("1:123:android:abc")},
                {QStringLiteral("ANDROID_TESTERS"), QStringLiteral("a@example.com,b@example.com")},
                {QStringLiteral("IOS_APP"), QStringLiteral("1:123:ios:def")},
                {QStringLiteral("IOS_TESTERS"), QStringLiteral("c@example.com")},
                {QStringLiteral("FLUTTER_VERSION"), QStringLiteral("3.22.0")}};
    }

    // Returns a complete set of production values and creates the two files they refer to. The .p8
    // key goes into the project folder, because the environment file names it as
    // $PWD/AuthKey_X.p8. The play key stays outside without a copy, so a production run covers
    // both a file in the project and one reached by its full path.
    QMap<QString, QString> production() {
        clone.write(QStringLiteral("AuthKey_X.p8"), QStringLiteral("key"));
        return {{QStringLiteral("SCHEME"), QStringLiteral("prod")},
                {QStringLiteral("BUNDLE_IDENTIFIER"), QStringLiteral("com.acme.shop")},
                {QStringLiteral("PLAY_KEY"), credential(QStringLiteral("play.json"), false)},
                {QStringLiteral("KEY_ID"), QStringLiteral("KEY123")},
                {QStringLiteral("KEY_ISSUER_ID"), QStringLiteral("issuer-1")},
                {QStringLiteral("P8_NAME"), QStringLiteral("AuthKey_X.p8")},
                {QStringLiteral("FLUTTER_VERSION"), QStringLiteral("3.22.0")}};
    }

    QStringList calls() const {
        QFile file(clone.parent() + QStringLiteral("/fastlane.calls"));
        if (!file.open(QIODevice::ReadOnly)) return {};
        return QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
    }

    // The environment the stand-in saw in `platform lane`, as NAME -> value.
    QMap<QString, QString> laneEnvironment(const QString &platform, const QString &lane) const {
        QFile file(clone.parent() + QStringLiteral("/fastlane-%1-%2.env").arg(platform, lane));
        QMap<QString, QString> values;
        // A lane that did not run gives an empty map, so the value checks that follow fail by
        // comparison.
        if (!file.open(QIODevice::ReadOnly)) return values;
        // Splits at the first equals sign, so a value may hold more of them: A=b=c gives A and
        // b=c. Lines with no equals sign, or with nothing before it, are skipped, so a value that
        // spans several lines keeps only its first one.
        for (const QString &line : QString::fromUtf8(file.readAll()).split(u'\n'))
            if (const qsizetype eq = line.indexOf(u'='); eq > 0) values.insert(line.left(eq), line.mid(eq + 1));
        return values;
    }

    // Runs a deployment script with a copy of `env`, so the platforms chosen for one call do not
    // carry over to the next. An empty `platforms` leaves DEPLOY_PLATFORMS unset, and the script
    // then decides for itself.
    ProcessResult deploy(const QString &script, const QString &platforms = QStringLiteral("android ios")) {
        QProcessEnvironment e = env;
        if (!platforms.isEmpty()) e.insert(QStringLiteral("DEPLOY_PLATFORMS"), platforms);
        return clone.run(QStringLiteral("./") + script, {}, e);
    }

    TemplateClone clone;
    // gtest builds a new fixture for each test, so this starts from the process's own environment
    // every time. Changes to it reach only the children that are run with it, not the test
    // process.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
};

} // namespace

// Runs a full development file for both platforms. The quotes in the file are syntax and must not
// reach fastlane: SCHEME = "dev" has to arrive as dev.
TEST_F(DeployFixture, DevelopmentValuesReachTheDistributionLanes) {
    writeDevelopmentFile(development());
    const ProcessResult r = deploy(QStringLiteral("deploy_dev.sh"));
    // Stops here on failure, printing the script's output, since the lane files checked below may
    // not exist then.
    ASSERT_EQ(r.exitCode, 0) << r.output.toStdString();
    // Compares the whole list, so a repeated call, an extra lane or iOS before Android fails as
    // well.
    EXPECT_EQ(calls(), (QStringList{QStringLiteral("android dev"), QStringLiteral("ios dev")}));
    // Each lane must see all the values, including those meant for the other platform.
    for (const QString &platform : {QStringLiteral("android"), QStringLiteral("ios")}) {
        const auto lane = laneEnvironment(platform, QStringLiteral("dev"));
        EXPECT_EQ(lane.value(QStringLiteral("SCHEME")), QStringLiteral("dev"));
        EXPECT_EQ(lane.value(QStringLiteral("BUNDLE_IDENTIFIER")), QStringLiteral("com.acme.shop.dev"));
        EXPECT_EQ(lane.value(QStringLiteral("IOS_TEAM_ID")), QStringLiteral("TEAM123456"));
        EXPECT_EQ(lane.value(QStringLiteral("ANDROID_FIREBASE_APP_DISTRIBUTION_APP")),
                  QStringLiteral("1:123:android:abc"));
        EXPECT_EQ(lane.value(QStringLiteral("ANDROID_FIREBASE_APP_DISTRIBUTION_TESTERS")),
                  QStringLiteral("a@example.com,b@example.com"));
        EXPECT_EQ(lane.value(QStringLiteral("IOS_FIREBASE_APP_DISTRIBUTION_APP")), QStringLiteral("1:123:ios:def"));
        EXPECT_EQ(lane.value(QStringLiteral("IOS_FIREBASE_APP_DISTRIBUTION_TESTERS")), QStringLiteral("c@example.com"));
        EXPECT_EQ(lane.value(QStringLiteral("FLUTTER_VERSION")), QStringLiteral("3.22.0"));
        // The copy in the project's credentials folder is the one used.
        EXPECT_EQ(lane.value(QStringLiteral("FIREBASE_APP_DISTRIBUTION_CREDENTIALS_FILE_PATH")),
                  clone.file(QStringLiteral("credentials/firebase.json")));
    }
}

TEST_F(DeployFixture, ProductionValuesReachTheStoreLanes) {
    // Kept in a variable because the path that credential() made for the play key is compared
    // again at the end.
    const auto values = production();
    writeProductionFile(values);
    const ProcessResult r = deploy(QStringLiteral("deploy_prod.sh"));
    ASSERT_EQ(r.exitCode, 0) << r.output.toStdString();
    EXPECT_EQ(calls(), (QStringList{QStringLiteral("android prod"), QStringLiteral("ios prod")}));
    // The iOS lane's environment is enough for the Android path too, as this test expects the
    // script to pass the whole file's values to it.
    const auto lane = laneEnvironment(QStringLiteral("ios"), QStringLiteral("prod"));
    EXPECT_EQ(lane.value(QStringLiteral("BUNDLE_IDENTIFIER")), QStringLiteral("com.acme.shop"));
    EXPECT_EQ(lane.value(QStringLiteral("KEY_ID")), QStringLiteral("KEY123"));
    EXPECT_EQ(lane.value(QStringLiteral("KEY_ISSUER_ID")), QStringLiteral("issuer-1"));
    // A copy an older Pendrel left in the project folder itself still counts.
    EXPECT_EQ(lane.value(QStringLiteral("PATH_TO_THE_P8_KEY")), clone.file(QStringLiteral("AuthKey_X.p8")));
    // Not copied into the project: the original path is used.
    EXPECT_EQ(lane.value(QStringLiteral("ANDROID_FIREBASE_APP_DISTRIBUTION_CREDENTIALS_FILE_PATH")),
              values.value(QStringLiteral("PLAY_KEY")));
}

// The empty second argument makes deploy() leave DEPLOY_PLATFORMS unset, so the script picks the
// platforms. Leaving iOS out counts as success: the exit code stays 0, and the output has to say
// that it was skipped.
TEST_F(DeployFixture, OnlyAndroidIsDeployedWhereXcodeCannotRun) {
    writeDevelopmentFile(development());
    const ProcessResult r = deploy(QStringLiteral("deploy_dev.sh"), QString());
    ASSERT_EQ(r.exitCode, 0) << r.output.toStdString();
    EXPECT_EQ(calls(), QStringList{QStringLiteral("android dev")});
    EXPECT_TRUE(r.output.contains(QLatin1String("Skipping iOS")));
}

// Blanks one value at a time and expects the script to stop before any lane. `field` is the key in
// the values map; `variable` is the name used in the environment file and expected in the message.
// Blanking ANDROID_APP, for example, must be reported as ANDROID_FIREBASE_APP_DISTRIBUTION_APP.
TEST_F(DeployFixture, AMissingValueFailsNamingTheVariable) {
    const struct {
        bool dev;
        const char *field, *variable;
    } cases[] = {
        {true, "IOS_TEAM_ID", "IOS_TEAM_ID"},
        {true, "ANDROID_APP", "ANDROID_FIREBASE_APP_DISTRIBUTION_APP"},
        {true, "IOS_TESTERS", "IOS_FIREBASE_APP_DISTRIBUTION_TESTERS"},
        {true, "CREDENTIALS", "FIREBASE_APP_DISTRIBUTION_CREDENTIALS_FILE_PATH"},
        {true, "FLUTTER_VERSION", "FLUTTER_VERSION"},
        {false, "KEY_ID", "KEY_ID"},
        {false, "KEY_ISSUER_ID", "KEY_ISSUER_ID"},
        {false, "PLAY_KEY", "ANDROID_FIREBASE_APP_DISTRIBUTION_CREDENTIALS_FILE_PATH"},
        {false, "SCHEME", "SCHEME"},
    };
    // The cases share one clone and one call log. Each starts from fresh values and writes its
    // file whole, so the gap left by the case before is filled again.
    for (const auto &c : cases) {
        auto values = c.dev ? development() : production();
        // An absent path is written as the text null; other absent values as empty text.
        values[QString::fromUtf8(c.field)] = QLatin1String(c.field) == QLatin1String("CREDENTIALS") ||
                                                     QLatin1String(c.field) == QLatin1String("FLUTTER_VERSION")
                                                 ? QStringLiteral("null")
                                                 : QString();
        if (c.dev)
            writeDevelopmentFile(values);
        else
            writeProductionFile(values);
        const QString file = c.dev ? QStringLiteral(".env.development") : QStringLiteral(".env.production");
        const ProcessResult r = deploy(c.dev ? QStringLiteral("deploy_dev.sh") : QStringLiteral("deploy_prod.sh"));
        // EXPECT instead of ASSERT lets the remaining cases run after a failure, and the field's
        // name in the message tells which case it was.
        EXPECT_EQ(r.exitCode, 1) << c.field;
        // For KEY_ID this looks for "KEY_ID is not set in .env.production", so both the variable
        // and the file have to be named.
        EXPECT_TRUE(r.output.contains(QStringLiteral("%1 is not set in %2").arg(QLatin1String(c.variable), file)))
            << c.field << ": " << r.output.toStdString();
        // The log is never cleared, so this also fails for every later case once one of them has
        // reached a lane.
        EXPECT_TRUE(calls().isEmpty()) << c.field;
    }
}

// Three failures in one clone, and their order matters: the first needs the environment file to be
// absent, and the last counts the calls of all three runs.
TEST_F(DeployFixture, FailsWithoutTheEnvironmentFileOrTheCredentialFileOrWhenALaneFails) {
    // Nothing has written .env.development yet at this point.
    ProcessResult r = deploy(QStringLiteral("deploy_dev.sh"));
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.output.contains(QLatin1String(".env.development not found"))) << r.output.toStdString();

    auto values = development();
    // development() has still made firebase.json and its copy, but gone.json exists neither at
    // this path nor in the project's credentials folder, so the script has nothing to fall back
    // on.
    values[QStringLiteral("CREDENTIALS")] = clone.parent() + QStringLiteral("/outside/gone.json");
    writeDevelopmentFile(values);
    r = deploy(QStringLiteral("deploy_dev.sh"));
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.output.contains(QLatin1String("gone.json was not found"))) << r.output.toStdString();

    // Puts back a path that exists, so the lane's exit code is the only thing left to fail.
    writeDevelopmentFile(development());
    // deploy() takes no further variables, so this run builds its own environment and has to
    // choose the platforms itself. Both are named, as otherwise a missing iOS call would prove
    // nothing.
    QProcessEnvironment failing = env;
    failing.insert(QStringLiteral("FASTLANE_STUB_EXIT"), QStringLiteral("3"));
    failing.insert(QStringLiteral("DEPLOY_PLATFORMS"), QStringLiteral("android ios"));
    r = clone.run(QStringLiteral("./deploy_dev.sh"), {}, failing);
    // Accepts a code other than 3: the script must fail, but need not pass on fastlane's own exit
    // code.
    EXPECT_NE(r.exitCode, 0);
    // The single entry also shows that the first two runs ended before reaching fastlane.
    EXPECT_EQ(calls(), QStringList{QStringLiteral("android dev")}); // iOS does not run after a failed lane
}

// The environment file is data: nothing in it is run or expanded, except the
// leading $PWD/ of a path.
TEST_F(DeployFixture, ValuesAreTakenLiterally) {
    auto values = development();
    // A shell that evaluated this value would expand three things: the $(...) command, the one in
    // backquotes, and $HOME. Either command would leave a file named pwned behind.
    values[QStringLiteral("ANDROID_TESTERS")] = QStringLiteral("a@example.com$(touch pwned)`touch pwned`$HOME");
    writeDevelopmentFile(values);
    // One platform is enough here, as the check reads only the Android lane's environment.
    const ProcessResult r = deploy(QStringLiteral("deploy_dev.sh"), QStringLiteral("android"));
    ASSERT_EQ(r.exitCode, 0) << r.output.toStdString();
    // Comparing the full text catches an expansion that leaves no file, such as $HOME turned into
    // a path.
    EXPECT_EQ(laneEnvironment(QStringLiteral("android"), QStringLiteral("dev"))
                  .value(QStringLiteral("ANDROID_FIREBASE_APP_DISTRIBUTION_TESTERS")),
              values.value(QStringLiteral("ANDROID_TESTERS")));
    // Checks for the file itself, which would show that a command had run even if the value had
    // still reached the lane unchanged.
    EXPECT_FALSE(clone.exists(QStringLiteral("pwned")));
}

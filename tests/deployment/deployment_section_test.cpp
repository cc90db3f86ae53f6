// The deployment section driven like a user would, over a fresh store, with
// a scripted file picker; renders of its states go to PENDREL_SHOTS_DIR.
#include "base/errors.h"
#include "kit/busy_button.h"
#include "kit/snack_bar_host.h"
#include "screens/deployment_section/deployment_section.h"
#include "screens/project_details/section_context.h"
#include "services/app_context.h"
#include "services/deployment_service.h"
#include "services/env_generator.h"
#include "support/screen_fixture.h"
#include "deployment/deployment_stand_ins.h"
#include "theme/app_theme.h"
#include "widgets/config_field_input.h"
#include "widgets/deployment_form.h"
#include "widgets/terminal_log.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Drives a real DeploymentSection with mouse clicks and key presses, then reads back the form, the
// log, the snack bars and the store. SetUp() prepares only the runtime and a project; a test calls
// open() to build the window and wait for loading to end, after putting in place the stored
// configs and project bindings it relies on. stored() reads the saved config through the service,
// independently of the widgets, and shot() saves a picture of the current state. The picker below
// stands in for a file dialog that fails.
class ThrowingFilePicker : public FilePicker {
public:
    QCoro::Task<std::optional<QString>> pickDirectory(QString) override {
        throw Exception(QStringLiteral("no dialog"));
    }
    QCoro::Task<std::optional<QString>> pickFile(QString, Kind) override {
        throw Exception(QStringLiteral("no dialog"));
    }
};

// The lowest SDK version the bundled template's pubspec.yaml declares.
QString templateFlutterVersion() {
    // EXPECT is used because ASSERT cannot appear in a function that returns a value. If the file
    // or the pattern is not found, the result is a null string and the caller's comparison fails
    // as well.
    QFile pubspec(QStringLiteral(PENDREL_TEMPLATE_DIR "/pubspec.yaml"));
    EXPECT_TRUE(pubspec.open(QIODevice::ReadOnly));
    // The leading line break and two spaces tie the match to an indented flutter key at the start
    // of a line. A line such as flutter: '>=3.13.0' would give 3.13.0.
    const auto match =
        QRegularExpression(QStringLiteral("\\n  flutter: '>=([0-9.]+)'")).match(QString::fromUtf8(pubspec.readAll()));
    EXPECT_TRUE(match.hasMatch());
    return match.captured(1);
}

struct DeploymentSectionTest : ::testing::Test {
    TempDir documents;
    TempDir projectFolder;
    ScriptedFilePicker picker;
    std::unique_ptr<AppRuntime> runtime;
    ProjectPtr project;
    // Declared after the runtime, the picker and the folders, so it is destroyed before them and
    // the widgets never outlive what they use.
    std::unique_ptr<QWidget> window;
    // Owned by the window, which becomes its parent through the layout. The next open() deletes it
    // along with its form, fields and snack bars, so pointers taken from an earlier section must
    // not be used after that.
    DeploymentSection *section = nullptr;

    void SetUp() override {
        runtime = startTestRuntime(documents.path());
        // The context gets only the address, so the picker has to live as long as a section may
        // ask it for a file.
        runtime->context().platform.filePicker = &picker;
        project =
            std::make_shared<Project>(QStringLiteral("1700"), QStringLiteral("Shop"),
                                      QStringLiteral("com.example.shop"), projectFolder.path(), Utf8Text(), Utf8Text());
        // Only the dev bindings are set; the prod ones stay unset, and tests that need one set it
        // themselves.
        project->devAndroidAppId = QStringLiteral("1:42:android:project");
        project->devIosAppId = QStringLiteral("1:42:ios:project");
    }

    void open(Environment environment, QSize size = {1280, 800}) {
        // Assigning the new window destroys the previous one and its section, so a test can call
        // open() repeatedly to look at another environment or to load again from the store.
        window = std::make_unique<QWidget>();
        window->resize(size);
        auto *layout = new QVBoxLayout(window.get());
        section = new DeploymentSection(SectionContext{runtime->context(), project, environment});
        layout->addWidget(section);
        window->show();
        // The section loads its config asynchronously; before that ends, the fields do not yet
        // hold the values the tests compare.
        ASSERT_TRUE(waitUntil([this] { return !section->isLoading(); }));
    }

    QString text(const char *key) const { return section->form()->field(QString::fromLatin1(key))->text(); }
    std::shared_ptr<DeploymentConfig> stored(Environment environment) {
        // Null if nothing was saved for that environment. The temporary service lives until the
        // end of the full expression, so it outlasts the wait.
        return await(DeploymentService(*runtime->context().store).getConfig(QStringLiteral("1700"), environment));
    }
    void shot(const QString &name) {
        QDir().mkpath(QStringLiteral(PENDREL_SHOTS_DIR));
        // Lets pending layout and style changes take effect, so that the picture shows the state
        // just checked.
        QCoreApplication::processEvents();
        window->grab().save(QStringLiteral(PENDREL_SHOTS_DIR "/") + name + QStringLiteral(".png"));
    }
};

TEST_F(DeploymentSectionTest, NewProjectShowsDefaultsAndDeployOnlyMarksEmptyRequiredFields) {
    open(Environment::Dev);
    EXPECT_EQ(text("SCHEME"), "dev");
    // The default is the project's own identifier with the environment added: com.example.shop
    // becomes com.example.shop.dev.
    EXPECT_EQ(text("BUNDLE_IDENTIFIER"), "com.example.shop.dev");
    EXPECT_EQ(text("FLUTTER_VERSION"), templateFlutterVersion());
    EXPECT_EQ(text("IOS_TEAM_ID"), "");
    EXPECT_EQ(text("FIREBASE_APP_DISTRIBUTION_CREDENTIALS_FILE_PATH"), "");
    EXPECT_EQ(text("ANDROID_FIREBASE_APP_DISTRIBUTION_APP"), "1:42:android:project"); // the environment's binding
    EXPECT_EQ(text("IOS_FIREBASE_APP_DISTRIBUTION_APP"), "1:42:ios:project");
    EXPECT_EQ(text("ANDROID_FIREBASE_APP_DISTRIBUTION_TESTERS"), "");
    EXPECT_EQ(stored(Environment::Dev), nullptr); // not stored before the first change

    QTest::mouseClick(section->form()->deployButton(), Qt::LeftButton);
    // Validation stops the click before a run begins, so the log stays empty too.
    EXPECT_FALSE(section->isDeploying());
    EXPECT_TRUE(section->log()->isEmpty());
    for (const char *key :
         {"IOS_TEAM_ID", "FIREBASE_APP_DISTRIBUTION_CREDENTIALS_FILE_PATH", "IOS_FIREBASE_APP_DISTRIBUTION_TESTERS"})
        EXPECT_EQ(section->form()->field(QString::fromLatin1(key))->errorText(), "This field is required") << key;
    // Fields filled by a default or by the project's binding count as filled and get no message.
    EXPECT_EQ(section->form()->field(QStringLiteral("SCHEME"))->errorText(), "");
    EXPECT_EQ(section->form()->field(QStringLiteral("ANDROID_FIREBASE_APP_DISTRIBUTION_APP"))->errorText(), "");
    shot(QStringLiteral("dev-form-error-light"));
}

TEST_F(DeploymentSectionTest, SectionsAndFieldsPerEnvironment) {
    const struct {
        Environment environment;
        QStringList sections;
    } cases[] = {
        {Environment::Dev,
         {"Basic Configuration", "iOS Configuration", "Firebase Configuration", "Distribution Configuration"}},
        {Environment::Prod, {"Basic Configuration", "iOS Configuration", "Google Play Store Configuration"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(environmentName(c.environment).toStdString());
        open(c.environment);
        EXPECT_EQ(section->form()->shownSections(), c.sections);
        EXPECT_EQ(section->form()->expandedSections(), QStringList{"Basic Configuration"});
        // Whether a field is shown is read from its parent: one placed in a section has another
        // parent widget, while an unused one remains a direct child of the form.
        const bool prod = c.environment == Environment::Prod;
        // dev shows only the iOS Team ID of the iOS section.
        EXPECT_EQ(section->form()->field(QStringLiteral("KEY_ID"))->parentWidget() != section->form(), prod);
        // The path cannot be typed, so the pick button is the user's way to fill it.
        EXPECT_TRUE(section->form()->field(QStringLiteral("PATH_TO_THE_P8_KEY"))->input()->isReadOnly());
    }
}

TEST_F(DeploymentSectionTest, PickedFileIsStoredAtOnceAndNamedInTheProductionFile) {
    open(Environment::Prod);
    // Only Basic Configuration starts expanded, so the section holding the button has to be opened
    // before it can be clicked.
    section->form()->setSectionExpanded(QStringLiteral("iOS Configuration"), true);
    // Queued before the click, because the picker takes its answer from this list when the form
    // asks for a file.
    picker.answers.push_back(QStringLiteral("/Users/a/keys/AuthKey_X.p8"));
    ConfigFieldInput *key = section->form()->field(QStringLiteral("PATH_TO_THE_P8_KEY"));
    QTest::mouseClick(key->pickButton(), Qt::LeftButton);
    // Nothing was stored for prod before, so a config that is no longer null shows that the pick
    // alone saved it, without the Save button.
    ASSERT_TRUE(waitUntil([this] { return stored(Environment::Prod) != nullptr; }));
    EXPECT_EQ(key->text(), "/Users/a/keys/AuthKey_X.p8");
    EXPECT_EQ(stored(Environment::Prod)->p8KeyPath, "/Users/a/keys/AuthKey_X.p8");
    // The folder is dropped and the file name put under $PWD: /Users/a/keys/AuthKey_X.p8 becomes
    // $PWD/AuthKey_X.p8.
    EXPECT_TRUE(EnvGenerator::envFileContent(*section->config())
                    .contains(QStringLiteral("PATH_TO_THE_P8_KEY=\"$PWD/AuthKey_X.p8\"")));

    // A cancelled pick changes nothing.
    QTest::mouseClick(key->pickButton(), Qt::LeftButton);
    // The single queued answer is used up, so this pick returns none. Pending work runs first, as
    // otherwise the text could look unchanged merely because the pick had not finished.
    QCoreApplication::processEvents();
    EXPECT_EQ(key->text(), "/Users/a/keys/AuthKey_X.p8");
}

TEST_F(DeploymentSectionTest, FailingPickerShowsTheErrorSnackBar) {
    ThrowingFilePicker failing;
    runtime->context().platform.filePicker = &failing;
    open(Environment::Prod);
    // Although its key speaks of Firebase, the credentials field clicked next belongs to the
    // Google Play section.
    section->form()->setSectionExpanded(QStringLiteral("Google Play Store Configuration"), true);
    QTest::mouseClick(
        section->form()->field(QStringLiteral("ANDROID_FIREBASE_APP_DISTRIBUTION_CREDENTIALS_FILE_PATH"))->pickButton(),
        Qt::LeftButton);
    SnackBarHost *host = section->snackBars();
    // The pick fails inside a coroutine, so the snack bar may appear only after the click has
    // returned.
    ASSERT_TRUE(waitUntil([host] { return host->isShowing(); }));
    EXPECT_EQ(host->currentText(), "Error picking file: Exception: no dialog");
    EXPECT_EQ(host->currentKind(), SnackBarHost::Kind::Error);
}

// An app id not typed yet (stored empty, or never stored) is the one the
// environment is bound to; a typed one stays.
TEST_F(DeploymentSectionTest, AppIdsNotTypedAreTheEnvironmentsBinding) {
    // The prod iOS binding stays unset, so the last check sees a field with neither a typed value
    // nor a binding.
    project->prodAndroidAppId = QStringLiteral("1:43:android:prod");
    // This covers the stored case: one id saved empty, the other typed. Saving precedes open()
    // because the section reads the store when it loads.
    auto dev = DeploymentService::defaultConfig(QStringLiteral("1700"), Environment::Dev);
    dev->androidFirebaseAppId = QString();
    dev->iosFirebaseAppId = QStringLiteral("1:42:ios:typed");
    await(DeploymentService(*runtime->context().store).saveConfig(dev));
    open(Environment::Dev);
    EXPECT_EQ(text("ANDROID_FIREBASE_APP_DISTRIBUTION_APP"), "1:42:android:project");
    EXPECT_EQ(text("IOS_FIREBASE_APP_DISTRIBUTION_APP"), "1:42:ios:typed");
    // Nothing is stored for prod, which covers the other case: the Android id comes from the
    // project and the iOS one stays empty.
    open(Environment::Prod);
    EXPECT_EQ(text("ANDROID_FIREBASE_APP_DISTRIBUTION_APP"), "1:43:android:prod");
    EXPECT_EQ(text("IOS_FIREBASE_APP_DISTRIBUTION_APP"), "");
}

TEST_F(DeploymentSectionTest, RequiredMessageGoesOnceTheFieldIsFilled) {
    open(Environment::Dev);
    QTest::mouseClick(section->form()->deployButton(), Qt::LeftButton);
    ConfigFieldInput *team = section->form()->field(QStringLiteral("IOS_TEAM_ID"));
    // The message has to be there first, or its absence after typing would prove nothing.
    ASSERT_EQ(team->errorText(), "This field is required");
    QTest::keyClicks(team->input(), QStringLiteral("TEAM42"));
    EXPECT_EQ(team->errorText(), "");
    // A picked file fills its field too.
    ConfigFieldInput *credentials =
        section->form()->field(QStringLiteral("FIREBASE_APP_DISTRIBUTION_CREDENTIALS_FILE_PATH"));
    ASSERT_EQ(credentials->errorText(), "This field is required");
    picker.answers.push_back(QStringLiteral("/keys/firebase.json"));
    QTest::mouseClick(credentials->pickButton(), Qt::LeftButton);
    // The picked path arrives asynchronously, so the message is waited for here, whereas typing
    // clears it at once.
    ASSERT_TRUE(waitUntil([&] { return credentials->errorText().isEmpty(); }));
}

TEST_F(DeploymentSectionTest, TypingSavesEveryChangeAsOneRecord) {
    open(Environment::Dev);
    QLineEdit *scheme = section->form()->field(QStringLiteral("SCHEME"))->input();
    // Selects the default "dev" so that the first key replaces it instead of adding to it.
    scheme->selectAll();
    QTest::keyClicks(scheme, QStringLiteral("staging"));
    // Each key is a change of its own, so shorter texts such as "sta" may be stored on the way;
    // the wait is for the final one.
    ASSERT_TRUE(waitUntil([this] {
        const auto s = stored(Environment::Dev);
        return s && s->scheme == u"staging";
    }));
    EXPECT_EQ(stored(Environment::Dev)->iosTeamId, QString()); // empty text, not absent
    // Seven typed letters still leave one record: later saves replace the earlier one.
    EXPECT_EQ(await(DeploymentService(*runtime->context().store).openBox())->length(), 1);
}

// A pasted line break would add a setting of its own to the environment
// file: the field says so, nothing is stored and Deploy does not start.
TEST_F(DeploymentSectionTest, ControlCharactersInAFieldAreRefusedAndNeverStored) {
    open(Environment::Dev);
    section->form()->setSectionExpanded(QStringLiteral("Distribution Configuration"), true);
    ConfigFieldInput *testers = section->form()->field(QStringLiteral("ANDROID_FIREBASE_APP_DISTRIBUTION_TESTERS"));
    // Puts the whole text in as a single change, as pasting does, instead of key by key.
    testers->input()->insert(QStringLiteral("qa@x.io\nPATH=/tmp/evil:/usr/bin"));
    QCoreApplication::processEvents();
    // The form names the field by its label, whereas the runner's message for the same rule uses
    // the setting's key.
    EXPECT_EQ(testers->errorText(),
              "Android Firebase Testers must not contain line breaks, tabs or other control characters");
    // Events were processed just before, so a save set off by the change would have had its chance
    // to run. The explicit Save below is checked in the same way.
    EXPECT_EQ(stored(Environment::Dev), nullptr);
    QTest::mouseClick(section->form()->saveButton(), Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_EQ(stored(Environment::Dev), nullptr);
    QTest::mouseClick(section->form()->deployButton(), Qt::LeftButton);
    EXPECT_FALSE(section->isDeploying());
    EXPECT_TRUE(section->log()->isEmpty());

    // Once mended, the change is stored as usual.
    testers->input()->selectAll();
    QTest::keyClicks(testers->input(), QStringLiteral("qa@x.io"));
    ASSERT_TRUE(waitUntil([this] {
        const auto s = stored(Environment::Dev);
        return s && s->androidFirebaseTesters == u"qa@x.io";
    }));
    EXPECT_EQ(testers->errorText(), "");
}

TEST_F(DeploymentSectionTest, WidthToggleSwitchesTheShares) {
    open(Environment::Dev);
    EXPECT_FALSE(section->isWide());
    const int narrow = section->form()->width();
    QTest::mouseClick(section->form()->widthToggle(), Qt::LeftButton);
    // The new share reaches the form's width only once the layout has been redone, which happens
    // while events are processed.
    QCoreApplication::processEvents();
    EXPECT_TRUE(section->isWide());
    EXPECT_GT(section->form()->width(), narrow);
}

// A whole run in the section over a clone of the template, with stand-ins
// for fastlane, which and bundle; renders every state in both themes.
TEST_F(DeploymentSectionTest, RunShowsTheLogTheResultAndStops) {
    StubTools tools;
    // Prints a line before the optional sleep, so a test can tell that the script is running. As
    // in the runner tests, the files slow and exit in the home folder steer it.
    addDeploymentStandIns(tools, QStringLiteral("printf 'Uploading build for %s\\n' \"$1\"\n"
                                                "printf 'warning: slow network\\n' >&2\n"
                                                "[ -f \"$HOME/slow\" ] && sleep 30\n"
                                                "exit \"$(cat \"$HOME/exit\" 2>/dev/null || echo 0)\"\n"));
    // Changed before the section is opened, so the run works in the clone instead of the empty
    // project folder.
    project->path = projectFolder.file(QStringLiteral("app"));
    ASSERT_TRUE(cloneTemplate(project->path));
    QFile credentials(projectFolder.file(QStringLiteral("firebase.json")));
    ASSERT_TRUE(credentials.open(QIODevice::WriteOnly));
    credentials.close();
    auto config = DeploymentService::defaultConfig(QStringLiteral("1700"), Environment::Dev);
    // Fills the required fields that have no default, so that the Deploy click passes validation
    // and starts a run. The typed app ids also take precedence over the project's bindings.
    config->iosTeamId = QStringLiteral("TEAM123");
    config->firebaseCredentialsPath = credentials.fileName();
    config->androidFirebaseAppId = QStringLiteral("1:42:android:abc");
    config->iosFirebaseAppId = QStringLiteral("1:42:ios:abc");
    config->androidFirebaseTesters = QStringLiteral("a@x.io");
    config->iosFirebaseTesters = QStringLiteral("a@x.io");
    await(DeploymentService(*runtime->context().store).saveConfig(config));
    const auto writeHomeFile = [&tools](const char *name, const QByteArray &bytes) {
        QFile file(tools.home() + u'/' + QString::fromLatin1(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    };

    for (const bool dark : {false, true}) {
        AppTheme::apply(*qApp, dark ? AppTheme::darkTheme() : AppTheme::lightTheme());
        const QString theme = dark ? QStringLiteral("-dark") : QStringLiteral("-light");
        // The light pass leaves an exit file holding 1, which would make the first dark run fail.
        QFile::remove(tools.home() + QStringLiteral("/exit"));
        open(Environment::Dev);
        section->form()->setSectionExpanded(QStringLiteral("Firebase Configuration"), true);
        // Has to be made after open(), since each pass watches a new section.
        QSignalSpy finished(section, &DeploymentSection::deploymentFinished);
        QTest::mouseClick(section->form()->deployButton(), Qt::LeftButton);
        // Checked straight after the click without waiting: the section enters its running state
        // before the click returns.
        EXPECT_TRUE(section->isDeploying());
        EXPECT_FALSE(section->form()->saveButton()->isEnabled());
        EXPECT_TRUE(section->form()->deployButton()->isBusy());
        ASSERT_TRUE(waitUntil([&finished] { return !finished.isEmpty(); }));
        // The signal's first argument tells whether the deployment succeeded.
        EXPECT_TRUE(finished.first().first().toBool());
        SnackBarHost *host = section->snackBars();
        EXPECT_EQ(host->currentText(), "Deployment to dev completed successfully!");
        EXPECT_EQ(host->currentActionLabel(), "DISMISS");
        EXPECT_EQ(section->log()->entry(section->log()->size() - 1), "🎉 Deployment completed successfully!");
        // What the form shows is what was deployed, and stored.
        EXPECT_EQ(stored(Environment::Dev)->bundleIdentifier, "com.example.shop.dev");
        shot(QStringLiteral("dev-success") + theme);

        writeHomeFile("exit", "1");
        // Without this the next wait would end at once on the previous run's signal. It is cleared
        // before the click so that no new signal is lost.
        finished.clear();
        QTest::mouseClick(section->form()->deployButton(), Qt::LeftButton);
        ASSERT_TRUE(waitUntil([&finished] { return !finished.isEmpty(); }));
        EXPECT_FALSE(finished.first().first().toBool());
        EXPECT_EQ(host->currentText(), "Deployment to dev failed");
        EXPECT_EQ(host->currentKind(), SnackBarHost::Kind::Error);
        // The result floats over the log, clear of the buttons that start the next run.
        for (QWidget *button : {static_cast<QWidget *>(section->form()->deployButton()),
                                static_cast<QWidget *>(section->form()->saveButton())}) {
            // Both rectangles are mapped to the window, because widgets with different parents
            // have positions that cannot be compared directly.
            const QRect buttonArea(button->mapTo(window.get(), QPoint()), button->size());
            EXPECT_FALSE(QRect(host->mapTo(window.get(), QPoint()), host->size()).intersects(buttonArea));
        }
        EXPECT_EQ(section->log()->entry(section->log()->size() - 1), "❌ Deployment failed with exit code: 1");
        EXPECT_TRUE(section->form()->deployButton()->isEnabled());
        shot(QStringLiteral("dev-failure") + theme);

        // The exit file still holds 1, but the script is stopped during its sleep and never
        // reaches that line, so the result below is -15 and not 1.
        writeHomeFile("slow", "");
        finished.clear();
        QTest::mouseClick(section->form()->deployButton(), Qt::LeftButton);
        // Waits for the line printed before the sleep, so that the picture shows output and Stop
        // hits a running script.
        ASSERT_TRUE(waitUntil([this] {
            for (qsizetype i = 0; i < section->log()->size(); ++i)
                if (section->log()->entry(i).startsWith(QStringLiteral("Uploading build"))) return true;
            return false;
        }));
        shot(QStringLiteral("dev-running") + theme);
        QTest::mouseClick(section->form()->stopButton(), Qt::LeftButton);
        ASSERT_TRUE(waitUntil([&finished] { return !finished.isEmpty(); }));
        EXPECT_EQ(section->log()->entry(section->log()->size() - 1), "❌ Deployment failed with exit code: -15");
        // Left in place, this file would make the next pass's first run sleep for 30 seconds.
        QFile::remove(tools.home() + QStringLiteral("/slow"));

        // The other looks: prod, narrow, with a form error.
        open(Environment::Prod);
        section->form()->setSectionExpanded(QStringLiteral("iOS Configuration"), true);
        shot(QStringLiteral("prod-wide") + theme);
        // Nothing is stored for prod, so its empty required fields are marked and no run starts.
        QTest::mouseClick(section->form()->deployButton(), Qt::LeftButton);
        shot(QStringLiteral("prod-form-error") + theme);
        open(Environment::Prod, {820, 700});
        QTest::mouseClick(section->form()->widthToggle(), Qt::LeftButton);
        shot(QStringLiteral("prod-narrow-toggled") + theme);
    }
    // The theme belongs to the application, not to this window, so it is set back for tests that
    // run later in the same process.
    AppTheme::apply(*qApp, AppTheme::lightTheme());
}

} // namespace

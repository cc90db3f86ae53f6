/*
 * Drives the Firebase pages of the window against a fake Google server: the section on a project's
 * page, the app details page, and the picker with its Firebase and GCP tabs. Tests set fields of
 * one shared project, open a route through the window's router, click widgets, then compare the
 * project's fields, the recorded requests and the texts on screen. Pages load asynchronously, so
 * results are read after waitUntil or await, and a scripted answer has to be in place before the
 * action that asks for it. FirebaseService is also called directly, with an overlay that records
 * its messages, and the escaping of request paths is checked without a window.
 */
#include "base/errors.h"
#include "kit/list_tile.h"
#include "kit/snack_bar_host.h"
#include "screens/firebase_app_details_screen.h"
#include "screens/firebase_config/cloud_project_list.h"
#include "screens/firebase_config/firebase_config_screen.h"
#include "screens/firebase_config/firebase_projects_tab.h"
#include "screens/firebase_config/gcp_projects_tab.h"
#include "screens/project_details/project_details_screen.h"
#include "screens/project_details/sections/firebase_config/firebase_app_card.h"
#include "screens/project_details/sections/firebase_config/firebase_apps_list.h"
#include "screens/project_details/sections/firebase_config/firebase_config_section.h"
#include "screens/project_details/sections/firebase_config/firebase_project_info.h"
#include "screens/project_details/sections/firebase_config/platform_selector.h"
#include "screens/project_details/widgets/project_details_content.h"
#include "screens/project_details/widgets/underline_tab_bar.h"
#include "kit/styled_dialog.h"
#include "providers/theme_provider.h"
#include "services/firebase_service.h"
#include "services/resource_path.h"
#include "workspace_fixture.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QWindow>

namespace {

using Json = nlohmann::ordered_json;

// The tests reach the project through routes with index 0, such as /project/0 and /firebase/0/dev,
// so SetUp adds it before a test navigates.
struct FirebaseTest : WorkspaceFixture {
    // The same object the screens work on: tests set its fields before opening a page and read
    // back what a click wrote, without reloading it from disk.
    ProjectPtr project;

    void SetUp() override {
        WorkspaceFixture::SetUp();
        project = addProject();
    }
    // Selects the section first and the environment second, then waits for the apps list to leave
    // Loading. The wait ends on Empty, Error and Apps alike, so a caller that needs cards has to
    // check the state itself.
    FirebaseConfigSection *openSection(const QString &environment) {
        window->router()->go("/project/0");
        auto *screen = pageAs<ProjectDetailsScreen>();
        // The page gets its project some time after the route has changed, and the selections
        // below need it.
        waitUntil([&] { return screen->project() != nullptr; });
        screen->selectSection("firebase");
        screen->selectEnvironment(environmentFrom(environment));
        auto *section = qobject_cast<FirebaseConfigSection *>(screen->content()->sectionWidget());
        waitUntil([&] { return section->appsList()->state() != FirebaseAppsList::State::Loading; });
        return section;
    }
    // Switches the platform as a user would and returns once the new listing has settled. The text
    // must match a combo entry exactly ("iOS", "Android" or "Web"), since findText gives -1 for an
    // unknown one.
    void choosePlatform(FirebaseConfigSection *section, const QString &text) {
        QComboBox *combo = section->platformSelector()->comboBox();
        combo->setCurrentIndex(combo->findText(text));
        // Qt emits activated for a choice made by the user, not for setCurrentIndex, so the signal
        // is sent by hand; without it, a handler connected to it would not run.
        emit combo->activated(combo->currentIndex());
        waitUntil([&] { return section->appsList()->state() != FirebaseAppsList::State::Loading; });
    }
    // The picker of the dev environment on its GCP tab.
    GcpProjectsTab *openGcpTab() {
        window->router()->push("/firebase/0/dev");
        auto *picker = pageAs<FirebaseConfigScreen>();
        // Tab indexes start at 0, so 1 is the GCP tab. The click goes through the tab bar itself,
        // at the centre of that tab's rectangle.
        QTest::mouseClick(picker->tabBar(), Qt::LeftButton, {}, picker->tabBar()->tabRect(1).center());
        return picker->gcpTab();
    }
    // The size of the projects box on disk: a save appends a frame.
    qint64 boxBytes() const {
        // Adds up the files directly in the documents folder whose names start with "projects".
        // Callers take the sum before an action: a larger sum afterwards means a save took place,
        // an equal one that nothing was appended.
        qint64 total = 0;
        for (const QFileInfo &file : QDir(documents.path()).entryInfoList({"projects*"}, QDir::Files))
            total += file.size();
        return total;
    }
};

// Records every window other than `main` that is shown while it lives.
struct ShownWindows : QObject {
    // A filter on the application object sees the events of the objects in its thread, so windows
    // created later are caught too. Qt drops the filter when this object is destroyed.
    explicit ShownWindows(QWindow *main) : main(main) { qApp->installEventFilter(this); }
    bool eventFilter(QObject *watched, QEvent *event) override {
        // Matches QWindow objects, not widgets. A child widget normally draws inside its parent's
        // window, while a widget shown without a parent gets a QWindow of its own. That is also
        // why `main` is a window handle and not the widget.
        if (event->type() == QEvent::Show && watched->isWindowType() && watched != main) names << watched->objectName();
        // Returning false passes the event on; true would swallow it and keep the window from
        // handling its own show.
        return false;
    }
    QWindow *main;
    QStringList names;
};

} // namespace

// A widget shown before it has a parent opens as a window of its own: on a
// desktop it would flash up beside the workspace each time the section opens.
TEST_F(FirebaseTest, TheSectionOpensWithinTheWindow) {
    project->devFirebaseProjectId = "acme-shop-dev";
    // Has to exist before the section opens, as windows shown earlier are not recorded.
    const ShownWindows shown(window->windowHandle());
    FirebaseConfigSection *section = openSection("dev");
    EXPECT_TRUE(section->projectInfo()->createButton()->isVisibleTo(section));
    EXPECT_TRUE(shown.names.isEmpty()) << shown.names.join(", ").toStdString();
}

// With no project id the list must settle on Empty by itself, and the one action offered leads to
// the picker for the same project and environment.
TEST_F(FirebaseTest, WithoutAFirebaseProjectNothingIsRequested) {
    FirebaseConfigSection *section = openSection("dev");
    EXPECT_EQ(section->projectInfo()->configureButton()->text(), "Configure Firebase");
    EXPECT_FALSE(section->projectInfo()->createButton()->isVisibleTo(section));
    EXPECT_EQ(section->appsList()->state(), FirebaseAppsList::State::Empty);
    EXPECT_TRUE(labelTexts().contains("No iOS apps configured"));
    EXPECT_TRUE(labelTexts().contains("Not configured"));
    // An empty id would leave nothing between the two slashes, so this is the path a request would
    // have had if the listing had been attempted anyway.
    EXPECT_EQ(requestCount("GET", "/v1beta1/projects//iosApps"), 0);

    section->projectInfo()->configureButton()->click();
    EXPECT_EQ(window->router()->location(), "/firebase/0/dev");
}

// Environment and platform together choose the field: prod with Android writes prodAndroidAppId.
// The neighbours on both axes are checked too, devAndroidAppId for the environment and
// prodIosAppId for the platform.
TEST_F(FirebaseTest, SelectingAnAppWritesTheRightFieldAndSaves) {
    // Prod points at the project named "-dev" on purpose or not, the field written follows the
    // selected environment and not the project's name.
    project->prodFirebaseProjectId = "acme-shop-dev";
    project->devAndroidAppId = "kept";
    FirebaseConfigSection *section = openSection("prod");
    EXPECT_EQ(section->projectInfo()->configureButton()->text(), "Edit Configuration");
    EXPECT_EQ(section->projectInfo()->createButton()->text(), "Create New iOS Config");
    choosePlatform(section, "Android");
    EXPECT_EQ(section->projectInfo()->createButton()->text(), "Create New Android Config");
    ASSERT_EQ(section->appsList()->state(), FirebaseAppsList::State::Apps);
    EXPECT_TRUE(labelTexts().contains("Firebase Android Apps"));
    const auto cards = section->appsList()->cards();
    ASSERT_EQ(cards.size(), 1);
    EXPECT_FALSE(cards[0]->isSelected());
    const qint64 before = boxBytes();
    cards[0]->selectButton()->click();
    // The cards are fetched anew on each pass because selecting may rebuild the list, which would
    // leave the pointers in `cards` stale. The isEmpty check covers a moment without cards.
    ASSERT_TRUE(waitUntil(
        [&] { return !section->appsList()->cards().isEmpty() && section->appsList()->cards()[0]->isSelected(); }));
    EXPECT_EQ(section->appsList()->cards()[0]->selectButton()->text(), "Selected");
    EXPECT_EQ(project->prodAndroidAppId, "1:111:android:bb01");
    EXPECT_EQ(project->devAndroidAppId, "kept");
    EXPECT_FALSE(project->prodIosAppId.has_value());
    // The file may be written after the card has changed, so the growth is waited for. It is
    // measured against the size taken before the click.
    EXPECT_TRUE(waitUntil([&] { return boxBytes() > before; })) << "the record is saved at once";
}

// The selected card is the one whose id equals the field of the current environment and platform.
// For dev with iOS that is aa02, the second card; after switching to Web it is cc01.
TEST_F(FirebaseTest, SwitchingThePlatformReloadsAndRecomputesTheSelection) {
    project->devFirebaseProjectId = "acme-shop-dev";
    project->devIosAppId = "1:111:ios:aa02";
    project->devWebAppId = "1:111:web:cc01";
    // A different id for prod: if the selection looked at the wrong environment, the web card
    // would not be selected.
    project->prodWebAppId = "other";
    FirebaseConfigSection *section = openSection("dev");
    auto cards = section->appsList()->cards();
    ASSERT_EQ(cards.size(), 2);
    EXPECT_FALSE(cards[0]->isSelected());
    EXPECT_TRUE(cards[1]->isSelected());
    const QStringList texts = labelTexts();
    EXPECT_TRUE(texts.contains("Unnamed App"));
    EXPECT_TRUE(texts.contains("com.acme.shop.dev.widget"));

    choosePlatform(section, "Web");
    // One request for one change of platform: the switch does load the list, and does not load it
    // twice.
    EXPECT_EQ(requestCount("GET", "/v1beta1/projects/acme-shop-dev/webApps"), 1);
    cards = section->appsList()->cards();
    ASSERT_EQ(cards.size(), 1);
    EXPECT_TRUE(cards[0]->isSelected());
    // A web app shows only its name and id.
    EXPECT_EQ(cards[0]->findChildren<QLabel *>().size(), 2);
}

TEST_F(FirebaseTest, ListingStates) {
    struct Case {
        const char *firebaseProject;
        FirebaseAppsList::State state;
        const char *text;
    };
    // The order matters: the error case comes last, so its message is still on screen for the
    // check after the loop.
    const Case cases[] = {
        {"trailmate-dev", FirebaseAppsList::State::Empty, "No iOS apps configured"},
        {"pulse-dev-8c1f", FirebaseAppsList::State::Error, "Error loading apps"},
    };
    for (const Case &c : cases) {
        project->devFirebaseProjectId = QString(c.firebaseProject);
        FirebaseConfigSection *section = openSection("dev");
        EXPECT_EQ(section->appsList()->state(), c.state) << c.firebaseProject;
        EXPECT_TRUE(labelTexts().join("|").contains(c.text)) << labelTexts().join("|").toStdString();
    }
    EXPECT_TRUE(labelTexts().join("|").contains("HttpException: 500"));
}

// The environment shapes both names. Dev gives com.acme.shop.dev and Shop-dev; prod leaves the
// identifier bare, com.acme.shop, but still marks the display name, Shop-prod.
TEST_F(FirebaseTest, NewAppsAreNamedAfterTheEnvironment) {
    struct Case {
        Environment environment;
        const char *identifier, *displayName;
    };
    for (const Case &c : {Case{Environment::Dev, "com.acme.shop.dev", "Shop-dev"},
                          Case{Environment::Prod, "com.acme.shop", "Shop-prod"}}) {
        RecordingLoadingOverlay overlay;
        // Both environments use one project, so the request path is the same in both rounds and
        // the names are what differs.
        project->devFirebaseProjectId = "acme-shop-dev";
        project->prodFirebaseProjectId = "acme-shop-dev";
        FirebaseService service(project, c.environment, context().google().firebaseManagementApi(), overlay,
                                std::chrono::milliseconds(10));
        await(service.createNewConfig("android"));
        // Searches from the newest request backwards. The log also holds the POST of the previous
        // round and any requests sent after this one, so neither the first POST nor the last entry
        // would do.
        const auto posted = std::find_if(google.requests().crbegin(), google.requests().crend(),
                                         [](const auto &r) { return r.method == "POST"; });
        ASSERT_NE(posted, google.requests().crend());
        const auto &request = *posted;
        EXPECT_EQ(request.method, "POST");
        EXPECT_EQ(request.path, "/v1beta1/projects/acme-shop-dev/androidApps");
        EXPECT_EQ(request.json()["packageName"], c.identifier);
        EXPECT_EQ(request.json()["displayName"], c.displayName);
        // The closing message can arrive after createNewConfig has finished, so the third event is
        // waited for before the whole sequence is compared.
        ASSERT_TRUE(waitUntil([&] { return overlay.events.size() >= 3; }));
        EXPECT_EQ(overlay.events, (QStringList{"show:Creating configuration...", "dismiss",
                                               "success:Configuration created successfully!"}));
    }
}

TEST_F(FirebaseTest, PlatformsReadAsTheirNames) {
    FirebaseConfigSection *section = openSection("dev");
    QComboBox *combo = section->platformSelector()->comboBox();
    QStringList items;
    for (int i = 0; i < combo->count(); ++i) items << combo->itemText(i);
    // The order is part of the check, and choosePlatform finds its entries by these texts.
    EXPECT_EQ(items, (QStringList{"iOS", "Android", "Web"}));
}

// After "Create New ... Config" the list shows the new app and says it was created.
TEST_F(FirebaseTest, CreatedAppShowsInTheListWithASnackBar) {
    project->devFirebaseProjectId = "acme-shop-dev";
    FirebaseConfigSection *section = openSection("dev");
    choosePlatform(section, "Android");
    ASSERT_EQ(section->appsList()->cards().size(), 1);
    // The operation reports done when it is first asked about, so creation can finish without
    // further rounds.
    google.script("GET", "/v1beta1/operations/add-android", FakeGoogleServer::Answer{200, R"({"done":true})"});
    // Replaces the listing after the first load, which gave one card, and before the click. The
    // reload that follows the creation then finds two apps, the old one and the new one.
    google.script("GET", "/v1beta1/projects/acme-shop-dev/androidApps",
                  FakeGoogleServer::Answer{200, R"({"apps":[{"appId":"1:111:android:bb01","displayName":"Acme"},
                                                          {"appId":"1:111:android:new1","displayName":"Shop-dev",
                                                           "packageName":"com.acme.shop.dev"}]})"});
    section->projectInfo()->createButton()->click();
    SnackBarHost *snackBars = SnackBarHost::of(window.get());
    QElapsedTimer waited;
    waited.start();
    // Keeps events running for at most 8 seconds in slices of up to 20 ms. If no snack bar
    // appears, the loop still ends and the text comparison below fails.
    while (!snackBars->isShowing() && waited.elapsed() < 8000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_EQ(snackBars->currentText(), "Android app \"Shop-dev\" created");
    // Waited for separately, as the list may finish reloading after the snack bar has appeared.
    ASSERT_TRUE(waitUntil([&] { return section->appsList()->cards().size() == 2; }));
    EXPECT_TRUE(labelTexts().contains("Shop-dev"));
}

// Creation can fail at two points, each with its own wording: when the app is registered ("Error
// creating config") and when the resulting operation is followed ("Error creating configuration").
TEST_F(FirebaseTest, RegistrationFailuresShowTheirToasts) {
    RecordingLoadingOverlay overlay;
    project->devFirebaseProjectId = "pulse-dev-8c1f";
    FirebaseService service(project, Environment::Dev, context().google().firebaseManagementApi(), overlay,
                            std::chrono::milliseconds(10));
    await(service.createNewConfig("ios"));
    // A refused registration leaves a single event, the error, with no loading overlay shown
    // before it.
    ASSERT_EQ(overlay.events.size(), 1);
    EXPECT_TRUE(overlay.events[0].startsWith("error:Error creating config: HttpException: 404"))
        << overlay.events[0].toStdString();

    // Emptied so that the indexes below count from the second call.
    overlay.events.clear();
    project->devFirebaseProjectId = "acme-shop-dev";
    // Registration succeeds here and the status of the operation is what gets refused. Two events
    // therefore come before the error, which makes it events[2].
    google.script("GET", "/v1beta1/operations/add-ios", FakeGoogleServer::Answer{401, "expired"});
    await(service.createNewConfig("ios"));
    ASSERT_TRUE(waitUntil([&] { return overlay.events.size() >= 3; }));
    EXPECT_EQ(overlay.events[2], "error:Error creating configuration: HttpException: 401 - expired");
    // A platform name outside the supported ones is thrown to the caller instead of being reported
    // through the overlay.
    EXPECT_THROW(await(service.getFirebaseApps("tvos")), Exception);
}

TEST_F(FirebaseTest, AppDetailsShowTheConfiguration) {
    // Android and iOS apps answer a Base64 file; a web app answers the
    // firebaseConfig object, shown as the snippet to paste.
    struct Case {
        const char *location;
        QStringList expected;
    };
    // A location holds the Google project, the app id and the environment, in that order. The
    // expected texts are compared as a whole list, so a missing, extra or reordered text fails the
    // case.
    const Case cases[] = {
        {"/firebase-app/acme-shop-dev/1:111:ios:aa01/dev",
         {"App Name: Acme Shop Dev", "Config File name: GoogleService-Info.plist",
          "{\n  \"project_id\": \"acme-shop-dev\",\n  \"app_id\": \"1:111:ios:aa01\"\n}\n"}},
        {"/firebase-app/acme-shop-dev/1:111:web:cc01/prod",
         {"App Name: Acme Shop Web",
          "const firebaseConfig = {\n  apiKey: \"AIzaFakeWebKey\",\n  authDomain: \"acme-shop-dev.firebaseapp.com\",\n"
          "  projectId: \"acme-shop-dev\",\n  storageBucket: \"acme-shop-dev.appspot.com\",\n"
          "  messagingSenderId: \"111\",\n  appId: \"1:111:web:cc01\",\n  measurementId: \"G-FAKE111\",\n};"}},
    };
    for (const Case &c : cases) {
        window->router()->push(c.location);
        auto *screen = pageAs<FirebaseAppDetailsScreen>();
        ASSERT_TRUE(waitUntil([&] { return screen->state() != FirebaseAppDetailsScreen::State::Loading; }));
        EXPECT_EQ(screen->texts(), c.expected) << screen->texts().join("|").toStdString();
    }
    // An app id the server does not know: the page has to end in its Error state with the server's
    // status in the text, and not stay on Loading.
    window->router()->push("/firebase-app/acme-shop-dev/1:111:android:missing/dev");
    auto *screen = pageAs<FirebaseAppDetailsScreen>();
    ASSERT_TRUE(waitUntil([&] { return screen->state() == FirebaseAppDetailsScreen::State::Error; }));
    EXPECT_TRUE(screen->texts()[0].startsWith("Error: HttpException: 404"));
}

// Finishing for prod sets prodFirebaseProjectId and leaves the dev id, the project number and the
// iOS app id alone. Finishing for dev afterwards sets the dev id and clears the project number,
// 123 until then, while the prod id stays.
TEST_F(FirebaseTest, PickerWritesOnlyItsEnvironment) {
    project->devFirebaseProjectId = "dev-before";
    project->projectNumber = "123";
    project->prodIosAppId = "ios-app";
    window->router()->push("/firebase/0/prod");
    auto *picker = pageAs<FirebaseConfigScreen>();
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->title(), "Firebase Configuration - PROD");
    ASSERT_EQ(picker->body(), FirebaseConfigScreen::Body::Tabs);
    EXPECT_EQ(picker->tabBar()->labels(), (QStringList{"Firebase", "GCP"}));
    FirebaseProjectsTab *tab = picker->firebaseTab();
    // Not loading is no proof of a finished load, as it may also hold before the load has begun,
    // so rows are required as well.
    ASSERT_TRUE(waitUntil([&] { return !tab->isLoading() && !tab->list()->rows().isEmpty(); }));
    // Finishing needs a chosen row: the button is off until one is clicked.
    EXPECT_FALSE(tab->finishButton()->isEnabled());
    QTest::mouseClick(tab->list()->row("acme-shop-prod"), Qt::LeftButton);
    EXPECT_TRUE(tab->list()->row("acme-shop-prod")->isSelected());
    ASSERT_TRUE(tab->finishButton()->isEnabled());
    const qint64 before = boxBytes();
    tab->finishButton()->click();
    // A successful finish returns to the project's page, and by then the record has been written,
    // which the size check below relies on.
    ASSERT_TRUE(waitUntil([&] { return window->router()->location() == "/project/0"; }));
    EXPECT_GT(boxBytes(), before);
    EXPECT_EQ(project->prodFirebaseProjectId, "acme-shop-prod");
    EXPECT_EQ(project->devFirebaseProjectId, "dev-before");
    EXPECT_EQ(project->projectNumber, "123");
    EXPECT_EQ(project->prodIosAppId, "ios-app");

    window->router()->push("/firebase/0/dev");
    // The second push opens another picker, so the tab is looked up again and the old pointer is
    // not used.
    tab = pageAs<FirebaseConfigScreen>()->firebaseTab();
    ASSERT_TRUE(waitUntil([&] { return !tab->isLoading() && !tab->list()->rows().isEmpty(); }));
    QTest::mouseClick(tab->list()->row("trailmate-dev"), Qt::LeftButton);
    // Awaited directly instead of clicking the button, so the fields can be read as soon as it
    // returns.
    await(tab->finishConfiguration());
    EXPECT_EQ(project->devFirebaseProjectId, "trailmate-dev");
    EXPECT_FALSE(project->projectNumber.has_value());
    EXPECT_EQ(project->prodFirebaseProjectId, "acme-shop-prod");
}

// Finishing for a project that is no longer in the catalogue says so and stays.
TEST_F(FirebaseTest, PickerFinishForAMissingProjectIsShown) {
    // The fixture adds one project, so index 7 matches nothing. The listing still loads, since it
    // comes from Google and not from the catalogue.
    window->router()->push("/firebase/7/prod");
    FirebaseProjectsTab *tab = pageAs<FirebaseConfigScreen>()->firebaseTab();
    ASSERT_TRUE(waitUntil([&] { return !tab->isLoading() && !tab->list()->rows().isEmpty(); }));
    QTest::mouseClick(tab->list()->row("acme-shop-prod"), Qt::LeftButton);
    const qint64 before = boxBytes();
    await(tab->finishConfiguration());
    SnackBarHost *snackBars = SnackBarHost::of(window.get());
    EXPECT_EQ(snackBars->currentText(), "Failed to save the configuration: Exception: Project not found");
    EXPECT_EQ(snackBars->currentKind(), SnackBarHost::Kind::Error);
    EXPECT_EQ(window->router()->location(), "/firebase/7/prod");
    // An unchanged size shows that the failed finish wrote no record.
    EXPECT_EQ(boxBytes(), before);
}

// Goes through what the GCP tab can do: which rows offer Firebase, that a click on a row is
// harmless, that adding Firebase reloads the list, and when a creation is sent.
TEST_F(FirebaseTest, PickerGcpTab) {
    GcpProjectsTab *tab = openGcpTab();
    ASSERT_TRUE(waitUntil([&] { return !tab->isLoading() && tab->list()->rows().size() == 4; }));
    struct Case {
        const char *projectId;
        bool addFirebase;
    };
    // A trailing widget is the "Add Firebase" button. acme-shop-dev has none, while the other
    // three rows offer it.
    for (const Case &c : {Case{"acme-shop-dev", false}, Case{"legacy-billing", true}, Case{"sandbox-1234", true},
                          Case{"odd-labels", true}})
        EXPECT_EQ(tab->list()->row(c.projectId)->trailing() != nullptr, c.addFirebase) << c.projectId;

    // The count is taken just before the click, since opening the tab has already sent requests of
    // its own.
    const int before = int(google.requests().size());
    QTest::mouseClick(tab->list()->row("sandbox-1234"), Qt::LeftButton);
    EXPECT_EQ(int(google.requests().size()), before);

    qobject_cast<QPushButton *>(tab->list()->row("legacy-billing")->trailing())->click();
    ASSERT_TRUE(waitUntil([&] { return requestCount("POST", "/v1beta1/projects/legacy-billing:addFirebase") == 1; }));
    EXPECT_TRUE(waitUntil([&] { return requestCount("GET", "/v1/projects") >= 2; })) << "the list reloads";

    // "Create" with an empty name and "Cancel" send nothing.
    for (const char *action : {"Create", "Cancel"}) {
        // Returns while the dialog is still open, which is why the dialog can be found and its
        // buttons pressed afterwards.
        tab->createNewGcpProject();
        auto *dialog = tab->findChild<StyledDialog *>();
        ASSERT_NE(dialog, nullptr);
        for (auto *button : dialog->findChildren<QPushButton *>())
            if (button->text().trimmed() == action) button->click();
        // Runs what the click has queued before the next dialog is opened or the requests are
        // counted.
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(requestCount("POST", "/v1/projects"), 0);
    // Passes the name straight to the creation, past the dialog. The exact count of 1 below also
    // confirms that neither dialog round sent one.
    await(tab->createGcpProject("My Cool App!"));
    ASSERT_EQ(requestCount("POST", "/v1/projects"), 1);
}

// A refused creation, or a refused "Add Firebase", is said on the screen.
TEST_F(FirebaseTest, PickerGcpActionFailuresAreShown) {
    GcpProjectsTab *tab = openGcpTab();
    ASSERT_TRUE(waitUntil([&] { return !tab->isLoading() && tab->list()->rows().size() == 4; }));
    const FakeGoogleServer::Answer refused{409, R"({"error":{"code":409,"message":"Already exists"}})"};
    // Scripted after the list has loaded and for POST alone, so the GET listing of the same path
    // still answers normally.
    google.script("POST", "/v1/projects", refused);
    google.script("POST", "/v1beta1/projects/legacy-billing:addFirebase", refused);
    SnackBarHost *snackBars = SnackBarHost::of(window.get());

    await(tab->createGcpProject("My Cool App!"));
    EXPECT_TRUE(snackBars->isShowing());
    EXPECT_TRUE(snackBars->currentText().startsWith("Error creating GCP project: HttpException: 409 - "))
        << snackBars->currentText().toStdString();
    EXPECT_EQ(snackBars->currentKind(), SnackBarHost::Kind::Error);

    // The first message is taken down before the second action. Its text also begins differently,
    // so the wait below cannot be met by the old message.
    snackBars->hideCurrent();
    qobject_cast<QPushButton *>(tab->list()->row("legacy-billing")->trailing())->click();
    ASSERT_TRUE(waitUntil([&] { return snackBars->currentText().startsWith("Error adding Firebase: "); }))
        << snackBars->currentText().toStdString();
    EXPECT_TRUE(snackBars->currentText().contains("Already exists"));
}

TEST_F(FirebaseTest, PickerListingFailuresSayWhyAndKeepTheRows) {
    const FakeGoogleServer::Answer failure{500, R"({"error":{"code":500,"message":"Backend unavailable"}})"};
    // Set before the picker opens, because its Firebase tab starts loading at once. This listing
    // has never succeeded, so there are no earlier rows to keep and the list stays empty.
    google.script("GET", "/v1beta1/projects", failure);
    window->router()->push("/firebase/0/dev");
    auto *picker = pageAs<FirebaseConfigScreen>();
    FirebaseProjectsTab *firebase = picker->firebaseTab();
    ASSERT_TRUE(waitUntil([&] { return !firebase->isLoading(); }));
    EXPECT_TRUE(firebase->list()->rows().isEmpty());
    EXPECT_TRUE(firebase->list()->loadError().startsWith("Could not load the Firebase projects: "))
        << firebase->list()->loadError().toStdString();
    EXPECT_TRUE(firebase->list()->loadError().contains("Backend unavailable"));

    QTest::mouseClick(picker->tabBar(), Qt::LeftButton, {}, picker->tabBar()->tabRect(1).center());
    GcpProjectsTab *gcp = picker->gcpTab();
    ASSERT_TRUE(waitUntil([&] { return !gcp->isLoading() && gcp->list()->rows().size() == 4; }));
    EXPECT_EQ(gcp->list()->loadError(), "");
    // Set after a good load, so the refresh fails with four rows already shown. Those rows must
    // stay, with the error beside them.
    google.script("GET", "/v1/projects", failure);
    gcp->refreshButton()->click();
    ASSERT_TRUE(waitUntil([&] { return !gcp->isLoading(); }));
    EXPECT_EQ(gcp->list()->rows().size(), 4) << "the previous rows stay";
    EXPECT_TRUE(gcp->list()->loadError().startsWith("Could not load the GCP projects: "))
        << gcp->list()->loadError().toStdString();
    EXPECT_EQ(picker->body(), FirebaseConfigScreen::Body::Tabs) << "a failed listing is no failed session";

    // Puts the normal answers back in place of the scripted failures; the next refresh must then
    // clear the old error.
    google.seedWorkspace();
    gcp->refreshButton()->click();
    ASSERT_TRUE(waitUntil([&] { return !gcp->isLoading(); }));
    EXPECT_EQ(gcp->list()->loadError(), "");
}

// One picker is kept open throughout: it swaps its body from SignIn to Tabs when the user's token
// changes, and asks for no listing until then.
TEST_F(FirebaseTest, PickerFollowsTheUserState) {
    await(context().user->clearToken());
    window->router()->push("/firebase/0/dev");
    auto *picker = pageAs<FirebaseConfigScreen>();
    EXPECT_EQ(picker->body(), FirebaseConfigScreen::Body::SignIn);
    EXPECT_EQ(requestCount("GET", "/v1beta1/projects"), 0);
    // A sign-in keeps the token under both keys (the deep link does).
    await(context().google().signInService().saveToken("fresh"));
    // Comes after saveToken because this is what switches the picker to its tabs and starts the
    // listing; the stored token is then already in place.
    await(context().user->setToken("fresh"));
    EXPECT_EQ(picker->body(), FirebaseConfigScreen::Body::Tabs);
    EXPECT_TRUE(waitUntil([&] { return requestCount("GET", "/v1beta1/projects") == 1; }));
}

TEST(ResourcePathSegments, IdentifiersCannotLeaveTheirSegment) {
    // See also the request paths above: real ids reach the server unchanged.
    EXPECT_EQ(ResourcePath::segment("1:111:ios:aa01"), "1:111:ios:aa01");
    // Slash, question mark and hash would end the segment, so they are escaped. The percent sign
    // becomes %25, or a literal one could be read as the start of an escape. The colons of app ids
    // are kept.
    EXPECT_EQ(ResourcePath::segment("a/b?c#d%"), "a%2Fb%3Fc%23d%25");
    EXPECT_EQ(ResourcePath::segments("operations/cp.1-2"), "operations/cp.1-2");
    // Dot segments have a meaning in URLs: ".." steps up one level. Escaping does not help, as
    // dots are not escaped, so they are refused, and so is an empty segment.
    for (const char *bad : {"", ".", ".."}) EXPECT_THROW(ResourcePath::segment(bad), FormatException) << bad;
    // Each piece between slashes has to pass by itself. The first path holds "..", the second
    // starts with an empty piece before its slash, and the third has an empty piece in the middle.
    for (const char *bad : {"operations/../projects", "/operations/x", "operations//x"})
        EXPECT_THROW(ResourcePath::segments(bad), FormatException) << bad;
}

// Renders the picker on both tabs, loaded and failing, in both themes into
// $PENDREL_RENDER_DIR (when set), for looking at them. A failing Cloud listing
// is only asked for by the refresh button: at opening it would be a failed
// connection check, which would add its own toast.
TEST_F(FirebaseTest, RendersThePickerTabsLoadedAndFailing) {
    const QString dir = qEnvironmentVariable("PENDREL_RENDER_DIR");
    if (dir.isEmpty()) GTEST_SKIP() << "set PENDREL_RENDER_DIR to render";
    QDir().mkpath(dir);
    const FakeGoogleServer::Answer failure{500, R"({"error":{"code":500,"message":"Backend unavailable"}})"};
    for (const char *theme : {"light", "dark"}) {
        const ThemeMode wanted = QString::fromLatin1(theme) == u"dark" ? ThemeMode::Dark : ThemeMode::Light;
        context().themeMode->setMode(wanted);
        const auto save = [&](const char *name) {
            // Gives the change of theme and the last repaint time to settle before the window is
            // grabbed.
            QTest::qWait(300);
            window->grab().save(
                QStringLiteral("%1/picker_%2_%3.png").arg(dir, QString::fromLatin1(name), QString::fromLatin1(theme)));
        };
        // Each theme yields four pictures: the loaded pass gives firebase_loaded, gcp_loaded and
        // gcp_failing, the failing pass gives firebase_failing. A file is named like
        // picker_gcp_loaded_dark.png.
        for (const bool failing : {false, true}) {
            // Clears the failing GCP listing scripted at the end of the previous pass, which would
            // otherwise still be in force when the picker opens.
            google.seedWorkspace();
            if (failing) google.script("GET", "/v1beta1/projects", failure);
            window->router()->go("/project/0");
            window->router()->push("/firebase/0/dev");
            auto *picker = pageAs<FirebaseConfigScreen>();
            // The tab may not exist until the picker shows its tabs, hence the null check before
            // isLoading.
            ASSERT_TRUE(waitUntil([&] { return picker->firebaseTab() && !picker->firebaseTab()->isLoading(); }));
            save(failing ? "firebase_failing" : "firebase_loaded");
            if (failing) continue;
            QTest::mouseClick(picker->tabBar(), Qt::LeftButton, {}, picker->tabBar()->tabRect(1).center());
            ASSERT_TRUE(waitUntil([&] { return !picker->gcpTab()->isLoading(); }));
            save("gcp_loaded");
            google.script("GET", "/v1/projects", failure);
            picker->gcpTab()->refreshButton()->click();
            ASSERT_TRUE(waitUntil([&] { return !picker->gcpTab()->isLoading(); }));
            save("gcp_failing");
        }
    }
}

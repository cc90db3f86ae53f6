// Signing in from the window when no browser opens: the address to copy, the
// wait, and its two ends (the browser's answer, or Cancel).
#include "kit/snack_bar_host.h"
#include "kit/styled_dialog.h"
#include "kit/styled_sign_in_prompt.h"
#include "platform/deep_link_receiver.h"
#include "providers/user_provider.h"
#include "services/deep_link_service.h"
#include "support/screen_fixture.h"
#include "widgets/google_connect_button.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QUrlQuery>

namespace {

// Stands in for both ends of a sign-in: `browser` records the addresses opened, and the tests
// deliver the browser's answer through `links` by hand.
struct SignInPromptTest : ScreenFixture {
    RecordingUrlOpener browser;
    DeepLinkReceiver links;
    DeepLinkService deepLinks;

    void SetUp() override {
        ScreenFixture::SetUp();
        browser.result = false; // no browser on this desktop
        // Replaced before a test clicks the row, so no real browser is started.
        context().platform.urlOpener = &browser;
        deepLinks.initDeepLinks(links, context().google());
    }
    StyledSignInPrompt *prompt() { return static_cast<StyledSignInPrompt *>(context().platform.signInPrompt); }
    GoogleConnectButton *row() const { return page()->findChild<GoogleConnectButton *>(); }
    // Clicks the row and waits for the prompt. The result may be null if no dialog came up, so
    // callers assert on it first.
    StyledDialog *startSignIn() {
        QTest::mouseClick(row(), Qt::LeftButton);
        waitUntil([&] { return prompt()->dialog() && prompt()->dialog()->isVisible(); });
        return prompt()->dialog();
    }
    QPushButton *button(StyledDialog *dialog, const QString &text) {
        for (auto *b : dialog->findChildren<QPushButton *>())
            if (b->text().trimmed() == text) return b;
        return nullptr;
    }
    // Builds the answer for the sign-in started last, echoing the state value from its address. A
    // sign-in must therefore have been started, or `opened` has no last entry to read.
    QUrl answer(const QString &token) const {
        const QString state = QUrlQuery(browser.opened.constLast()).queryItemValue(QStringLiteral("state"));
        return QUrl(QStringLiteral("sample:?access_token=%1&state=%2").arg(token, state));
    }
};

} // namespace

TEST_F(SignInPromptTest, WithoutABrowserTheAddressIsShownToCopyWhileWaiting) {
    StyledDialog *dialog = startSignIn();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->title(), "Sign in with Google");
    EXPECT_TRUE(dialog->message().startsWith("Pendrel could not open a browser.")) << dialog->message().toStdString();
    auto *address = dialog->findChild<QLineEdit *>(QStringLiteral("address"));
    ASSERT_NE(address, nullptr);
    ASSERT_EQ(browser.opened.size(), 1);
    // The address offered for copying has to be the very one the opener was given, state included,
    // or an answer from it would not match this sign-in.
    EXPECT_EQ(QUrl(address->text()), browser.opened.first());
    EXPECT_TRUE(address->isReadOnly());
    QStringList texts;
    for (auto *label : dialog->findChildren<QLabel *>()) texts << label->text();
    EXPECT_TRUE(texts.contains("Waiting for your browser…"));

    QPushButton *copy = button(dialog, "Copy");
    ASSERT_NE(copy, nullptr);
    copy->click();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), address->text());
    EXPECT_EQ(copy->text().trimmed(), "Copied");
    // Not the old dead end.
    EXPECT_FALSE(SnackBarHost::of(window.get())->isShowing());

    // The browser's answer ends the wait and signs in.
    links.deliver(answer("tok-1"));
    ASSERT_TRUE(waitUntil([&] { return !prompt()->dialog(); }));
    // The dialog closing and the row changing are waited for separately, as the row may follow
    // later.
    ASSERT_TRUE(waitUntil([&] { return row()->title() == "Connected to Google"; }));
    EXPECT_TRUE(context().user->isSignedIn());
}

TEST_F(SignInPromptTest, CancelEndsTheSignInSoItsAnswerIsRefused) {
    // This time the browser does open, so the prompt's message tells the user to finish there.
    browser.result = true;
    StyledDialog *dialog = startSignIn();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->message().startsWith("Finish signing in on the page that opened in your browser."));
    QPushButton *cancel = button(dialog, "Cancel");
    ASSERT_NE(cancel, nullptr);
    cancel->click();
    ASSERT_TRUE(waitUntil([&] { return !prompt()->dialog(); }));
    // The late answer carries the right state for the cancelled sign-in, so it is the cancelling,
    // and not a mismatched state, that has it refused.
    links.deliver(answer("tok-late"));
    QCoreApplication::processEvents();
    EXPECT_FALSE(context().user->isSignedIn());
    // The refusal is told to the user once, in a dialog, and the row still offers to connect.
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_EQ(dialogs.shown.first().title, "Sign-in Not Completed");
    EXPECT_EQ(row()->title(), "Connect Google");
}

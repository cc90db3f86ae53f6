#include "kit/user_action.h"
#include "base/errors.h"
#include "kit/kit_test_support.h"
#include "kit/snack_bar_host.h"
#include "kit/styled_dialog.h"
#include "support/recording_platform.h"

#include <QCoro/QCoroTimer>
#include <QLabel>
#include <gtest/gtest.h>
#include <memory>

namespace {

using namespace std::chrono_literals;

// Work that ends on a later turn of the event loop, as a request does.
QCoro::Task<int> answer(int value, std::exception_ptr failure) {
    co_await QCoro::sleepFor(5ms);
    if (failure) std::rethrow_exception(failure);
    co_return value;
}

QCoro::Task<void> step(std::exception_ptr failure) {
    co_await QCoro::sleepFor(5ms);
    if (failure) std::rethrow_exception(failure);
}

// A screen's action as screens write it; records what happened in order.
class Screen : public QLabel {
public:
    QStringList events;
    bool finished = false;

    QCoro::Task<void> act(std::exception_ptr failure, UserAction::Report report) {
        const std::optional<int> value = co_await UserAction::result(this, answer(7, failure), std::move(report));
        if (value) events << QStringLiteral("value:%1").arg(*value);
        if (value || failure) finished = true;
    }
};

class UserActionTest : public ::testing::Test {
protected:
    void SetUp() override {
        window.resize(600, 400);
        screen = new Screen;
        screen->setParent(&window);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    QString snackBar() { return SnackBarHost::of(&window)->currentText(); }

    UserAction::Report report() {
        return UserAction::Report(QStringLiteral("Failed to save: ")).restoring([this] {
            screen->events << QStringLiteral("restore:") + snackBar();
        });
    }

    QWidget window;
    Screen *screen = nullptr;
};

} // namespace

TEST_F(UserActionTest, ASucceedingActionGivesItsValueAndShowsNothing) {
    screen->act(nullptr, report());
    ASSERT_TRUE(waitUntil([&] { return screen->finished; }));
    EXPECT_EQ(screen->events, QStringList{"value:7"});
    EXPECT_TRUE(snackBar().isEmpty());
}

// The control is put back before the message, and the message keeps the screen's words.
TEST_F(UserActionTest, AFailedWritePutsTheControlBackThenSaysWhy) {
    screen->act(std::make_exception_ptr(Exception(QStringLiteral("disk full"))), report());
    ASSERT_TRUE(waitUntil([&] { return !snackBar().isEmpty(); }));
    EXPECT_EQ(screen->events, QStringList{"restore:"});
    EXPECT_EQ(snackBar(), "Failed to save: Exception: disk full");
    EXPECT_EQ(SnackBarHost::of(&window)->currentKind(), SnackBarHost::Kind::Error);
}

// A failure the session path takes is shown by it alone; one it leaves, or
// any failure of work without that path, is an ordinary failure.
TEST_F(UserActionTest, A401EndsTheSessionInsteadOfShowingAMessage) {
    int ended = 0;
    UserAction::Report google = report();
    google.sessionEnded = [&ended](const std::exception &error) {
        const auto *http = dynamic_cast<const HttpException *>(&error);
        ended += http && http->statusCode() == 401;
        return http && http->statusCode() == 401;
    };
    screen->act(std::make_exception_ptr(HttpException(401, QStringLiteral("expired"))), google);
    ASSERT_TRUE(waitUntil([&] { return screen->finished; }));
    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(screen->events.isEmpty());
    EXPECT_TRUE(snackBar().isEmpty());

    screen->act(std::make_exception_ptr(HttpException(403, QStringLiteral("denied"))), google);
    ASSERT_TRUE(waitUntil([&] { return !snackBar().isEmpty(); }));
    EXPECT_EQ(snackBar(), "Failed to save: HttpException: 403 - denied");
    EXPECT_EQ(ended, 1);
}

TEST_F(UserActionTest, TheDialogAndToastChannelsShowTheSameText) {
    RecordingLoadingOverlay overlay;
    const UserAction::Report toast(QStringLiteral("Failed to send: "), UserAction::Channel::Toast, &overlay);
    screen->act(std::make_exception_ptr(Exception(QStringLiteral("offline"))), toast);
    ASSERT_TRUE(waitUntil([&] { return !overlay.events.isEmpty(); }));
    EXPECT_EQ(overlay.events, QStringList{"error:Failed to send: Exception: offline"});

    const UserAction::Report dialog(QStringLiteral("Failed to enable: "), UserAction::Channel::Dialog);
    screen->act(std::make_exception_ptr(Exception(QStringLiteral("refused"))), dialog);
    StyledDialog *shown = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (shown = window.findChild<StyledDialog *>()) != nullptr; }));
    EXPECT_EQ(shown->message(), "Failed to enable: Exception: refused");
    EXPECT_TRUE(snackBar().isEmpty());
    shown->reject();
}

// The screen is deleted while its work runs: the late result (success or
// failure) touches nothing of it, and the work still ends.
TEST_F(UserActionTest, ALateResultOfADeletedScreenIsDropped) {
    for (const bool fails : {false, true}) {
        SCOPED_TRACE(fails);
        auto *doomed = new QLabel(&window);
        int restored = 0;
        bool ended = false;
        auto run = [](QWidget *owner, bool fails, int *restored, bool *ended) -> QCoro::Task<void> {
            std::exception_ptr failure;
            if (fails) failure = std::make_exception_ptr(Exception(QStringLiteral("late")));
            const bool done = co_await UserAction::run(
                owner, step(failure),
                UserAction::Report(QStringLiteral("Failed: ")).restoring([restored] { ++*restored; }));
            EXPECT_FALSE(done);
            *ended = true;
        };
        run(doomed, fails, &restored, &ended);
        delete doomed;
        ASSERT_TRUE(waitUntil([&] { return ended; }));
        EXPECT_EQ(restored, 0);
        EXPECT_TRUE(snackBar().isEmpty());
    }
}

TEST_F(UserActionTest, SettleHandsTheFailureToTheScreen) {
    auto check = [](QWidget *owner, bool *checked) -> QCoro::Task<void> {
        const std::exception_ptr failure = std::make_exception_ptr(FormatException(QStringLiteral("bad")));
        const UserAction::Outcome<int> outcome = co_await UserAction::settle(owner, answer(1, failure));
        EXPECT_TRUE(outcome.failed());
        EXPECT_FALSE(outcome.value);
        EXPECT_EQ(outcome.errorText(), "FormatException: bad");
        *checked = true;
    };
    bool checked = false;
    check(screen, &checked);
    ASSERT_TRUE(waitUntil([&] { return checked; }));
    EXPECT_TRUE(snackBar().isEmpty());
}

namespace {

// A session path that holds heap state, as sessionRecovery() does, and takes nothing.
std::function<bool(const std::exception &)> declining(QString note) {
    return [note](const std::exception &) { return note.isEmpty(); };
}

QCoro::Task<void> failInline(QWidget *owner, bool *ended) {
    const std::exception_ptr failure = std::make_exception_ptr(Exception(QStringLiteral("late")));
    co_await UserAction::run(
        owner, step(failure),
        UserAction::Report(QStringLiteral("Failed to save the chosen app: "))
            .endingSession(declining(QStringLiteral("held on the heap, not in the string table"))));
    *ended = true;
}

} // namespace

namespace {

// A starter that fails before its work exists, as a picker or a request
// whose path is refused before anything is sent does.
QCoro::Task<std::optional<QString>> refusedBeforeSending(QString path) {
    throw FormatException(QStringLiteral("Not a path segment: ") + path);
}

QCoro::Task<void> pickWithStarter(QWidget *owner, bool *ended) {
    const QString path = QStringLiteral("..");
    const auto picked = co_await UserAction::result(
        owner, [&] { return refusedBeforeSending(path); }, QStringLiteral("Error picking file: "));
    EXPECT_FALSE(picked);
    *ended = true;
}

} // namespace

// Screens build the report inside the awaiting expression: what it holds
// lives until the failure is shown (the sanitizer build catches the
// opposite). Work started through a callable is started inside the guard: a
// failure before it first waits is shown like any other.
TEST_F(UserActionTest, InlineReportsAndFailingStartersAreShown) {
    const struct {
        QCoro::Task<void> (*action)(QWidget *, bool *);
        const char *shown;
    } cases[] = {
        {failInline, "Failed to save the chosen app: Exception: late"},
        {pickWithStarter, "Error picking file: FormatException: Not a path segment: .."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.shown);
        bool ended = false;
        c.action(screen, &ended);
        ASSERT_TRUE(waitUntil([&] { return ended; }));
        EXPECT_EQ(snackBar(), c.shown);
    }
}

#pragma once

#include "base/exception_text.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <exception>
#include <functional>
#include <optional>
#include <type_traits>

class LoadingOverlay;

// A user action's work: a task, or a callable that starts one.
template <typename Work>
struct UserActionWork {
    using Value = typename UserActionWork<std::invoke_result_t<Work &>>::Value;
    static auto start(Work &work) { return work(); }
};
template <typename T>
struct UserActionWork<QCoro::Task<T>> {
    using Value = T;
    static QCoro::Task<T> start(QCoro::Task<T> &work) { return std::move(work); }
};

// How a screen starts async work for the user. The screen's own coroutine
// awaits the work through one of the calls below and goes on straight-line:
//
//     const bool saved = co_await UserAction::run(this, saveSomething(...),
//                                                 QStringLiteral("Failed to save: "));
//     if (!saved) co_return;   // failed (and shown) or the screen is gone
//     ... // `this` is alive here
//
// The guard: when `owner` is deleted before the work ends, its result is
// dropped, nothing is shown and the caller gets "nothing" back; it must then
// not touch `owner`. The work itself keeps running, so it must own what it
// uses (take parameters by value, never the screen's members).
//
// A failure is shown through one channel, chosen by its kind:
// - a failure that ends the Google session (an answer 401), for work that
//   talks to Google: `sessionEnded` takes it, and nothing else is shown (that
//   path signs out and asks the user to sign in again). The kit does not tell
//   such failures apart itself: the app hands the check in with the path;
// - anything else: `restore` first, when given (the work wrote to the store,
//   which refused and kept its value, so the control showing it is put back),
//   then `failure` + the error's text through `channel`.
class UserAction {
public:
    enum class Channel {
        SnackBar, // the failed action's snack bar (the default)
        Dialog,   // a modal error dialog, where the screen asks the user to confirm it has read it
        Toast,    // the loading overlay's error toast, for work that ran under its busy panel
    };

    // What the user is shown when the action fails. Built in the awaiting
    // expression by its constructor and the calls below, never as an aggregate
    // (GCC 12 frees an aggregate temporary of a co_await expression while the
    // coroutine still uses it); for the same reason a closure handed to
    // restoring() captures pointers only.
    class Report {
    public:
        // `failure`: the words before the error's text ("Failed to save AdMob
        // setting: "). Channel::Toast needs the overlay; it must outlive the action.
        Report(QString failure, Channel channel = Channel::SnackBar, LoadingOverlay *overlay = nullptr);

        // Puts the screen back as it was before the action: a control to the
        // value the store holds, a busy button to idle. Called only while the
        // owner exists, before the message.
        Report restoring(std::function<void()> restore) &&;
        // Work that talks to Google: takes a failure that ends the session and
        // says whether it took it (sessionRecovery() in the services).
        Report endingSession(std::function<bool(const std::exception &)> sessionEnded) &&;

        QString failure;
        Channel channel;
        LoadingOverlay *overlay;
        std::function<void()> restore;
        std::function<bool(const std::exception &)> sessionEnded;
    };

    // What `work` returns, with void as Done.
    struct Done {};
    template <typename T>
    using Value = std::conditional_t<std::is_void_v<T>, Done, T>;

    // What came of the work, for a screen that shows a failure in its own page.
    template <typename T>
    struct Outcome {
        bool ownerGone = false;
        std::optional<T> value; // set when the work succeeded
        std::exception_ptr error;

        bool failed() const { return !ownerGone && error; }
        // The error's text (exceptionText); empty when nothing failed.
        QString errorText() const { return error ? exceptionText(error) : QString(); }
    };

    // What a piece of work answers: `Work` is a QCoro::Task, or a callable
    // that starts one.
    template <typename Work>
    using ValueOf = typename UserActionWork<Work>::Value;

    // Waits for `work`; never throws. The caller shows the outcome itself.
    // Pass a callable (capturing by reference only) for work that can fail
    // before it first waits, such as a request whose path is refused before
    // anything is sent or a picker: it is started inside the guard, so that
    // failure is caught too.
    template <typename Work>
    static QCoro::Task<Outcome<Value<ValueOf<Work>>>> settle(QObject *owner, Work work) {
        QPointer<QObject> guard(owner);
        Outcome<Value<ValueOf<Work>>> outcome;
        try {
            if constexpr (std::is_void_v<ValueOf<Work>>) {
                co_await UserActionWork<Work>::start(work);
                outcome.value = Done{};
            } else {
                outcome.value = co_await UserActionWork<Work>::start(work);
            }
        } catch (...) {
            outcome.error = std::current_exception();
        }
        outcome.ownerGone = guard.isNull();
        co_return outcome;
    }

    // Waits for `work` and shows its failure as `report` says. The work's
    // value, or nothing when it failed or `owner` is gone.
    template <typename Work>
    static QCoro::Task<std::optional<ValueOf<Work>>> result(QWidget *owner, Work work, Report report) {
        Outcome<ValueOf<Work>> outcome = co_await settle(owner, std::move(work));
        if (outcome.ownerGone) co_return std::nullopt;
        if (outcome.error) show(owner, outcome.error, report);
        co_return std::move(outcome.value);
    }

    // result() for work without a value: true when it succeeded and `owner` exists.
    template <typename Work>
    static QCoro::Task<bool> run(QWidget *owner, Work work, Report report) {
        const Outcome<Done> outcome = co_await settle(owner, std::move(work));
        if (outcome.ownerGone) co_return false;
        if (outcome.error) show(owner, outcome.error, report);
        co_return !outcome.error;
    }

    // Shows the failure `error` of an action of `owner` as `report` says.
    static void show(QWidget *owner, const std::exception_ptr &error, const Report &report);
};

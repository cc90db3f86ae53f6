/*
 * Turns a caught exception into what the user sees: the session check may claim it, otherwise the
 * screen is restored and the text goes to one channel.
 */
#include "kit/user_action.h"

#include "base/exception_text.h"

#include "kit/snack_bar_host.h"
#include "kit/styled_dialog.h"
#include "platform/loading_overlay.h"

UserAction::Report::Report(QString failure, Channel channel, LoadingOverlay *overlay)
    : failure(std::move(failure)), channel(channel), overlay(overlay) {}

// Callable on a temporary only, so calls chain by moving the report along.
UserAction::Report UserAction::Report::restoring(std::function<void()> restore) && {
    this->restore = std::move(restore);
    return std::move(*this);
}

UserAction::Report UserAction::Report::endingSession(std::function<bool(const std::exception &)> sessionEnded) && {
    this->sessionEnded = std::move(sessionEnded);
    return std::move(*this);
}

void UserAction::show(QWidget *owner, const std::exception_ptr &error, const Report &report) {
    try {
        // `error` must not be null. Rethrowing is the way to reach the exception behind the
        // pointer; one not derived from std::exception cannot be offered to sessionEnded and goes
        // on to be shown.
        std::rethrow_exception(error);
    } catch (const std::exception &failure) {
        if (report.sessionEnded && report.sessionEnded(failure)) return;
    } catch (...) {
    }
    if (report.restore) report.restore();
    const QString text = report.failure + exceptionText(error);
    switch (report.channel) {
    case Channel::SnackBar:
        SnackBarHost::of(owner)->showMessage(text, SnackBarHost::Kind::Error);
        break;
    case Channel::Dialog:
        StyledDialog::showError(owner, text);
        break;
    case Channel::Toast:
        report.overlay->showError(text);
        break;
    }
}

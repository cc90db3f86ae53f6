/*
 * Prints busy texts and results as console lines, and remembers the last result so that the
 * command can ask for it after the operation.
 */
#include "cli/console_loading_overlay.h"

#include "base/console.h"

void ConsoleLoadingOverlay::show(const QString &status) {
    // A poller shows the same text on every tick; one line is enough.
    if (status == m_shownStatus) return;
    m_shownStatus = status;
    printToConsole(status);
}

void ConsoleLoadingOverlay::showSuccess(const QString &message) { finish(message, false); }

void ConsoleLoadingOverlay::showError(const QString &message) { finish(message, true); }

void ConsoleLoadingOverlay::finish(const QString &message, bool failed) {
    // Forgetting the busy text lets a following operation print the same text again.
    m_shownStatus.clear();
    m_failed = failed;
    m_lastMessage = message;
    printToConsole(message);
}

void ConsoleLoadingOverlay::showToast(const QString &message) { printToConsole(message); }

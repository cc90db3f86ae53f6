#include "cli/console_loading_overlay.h"

#include "base/console.h"

void ConsoleLoadingOverlay::show(const QString &status) {
    // A poller shows the same text on every tick; one line is enough.
    if (status == m_shownStatus) return;
    m_shownStatus = status;
    printToConsole(status);
}

void ConsoleLoadingOverlay::showSuccess(const QString &message) {
    m_shownStatus.clear();
    m_failed = false;
    m_lastMessage = message;
    printToConsole(message);
    emit finished();
}

void ConsoleLoadingOverlay::showError(const QString &message) {
    m_shownStatus.clear();
    m_failed = true;
    m_lastMessage = message;
    printToConsole(message);
    emit finished();
}

void ConsoleLoadingOverlay::showToast(const QString &message) { printToConsole(message); }

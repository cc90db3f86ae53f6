#pragma once

#include "platform/loading_overlay.h"

#include <QString>

// The loading overlay of a headless command that waits for a long operation:
// the busy text (once, not on every poll) and every toast become console lines
// (standard error in a headless command, so standard output stays data only).
class ConsoleLoadingOverlay : public LoadingOverlay {
public:
    void show(const QString &status) override;
    void dismiss() override {}
    void showSuccess(const QString &message) override;
    void showError(const QString &message) override;
    void showToast(const QString &message) override;

    // Whether the last toast was an error.
    bool failed() const { return m_failed; }
    const QString &lastMessage() const { return m_lastMessage; }

private:
    void finish(const QString &message, bool failed);

    QString m_shownStatus;
    QString m_lastMessage;
    bool m_failed = false;
};

#pragma once

#include <QString>

// The one global loading overlay with its toasts. The UI draws it; services
// that poll long operations drive it through this interface, so tests can
// record what would have been shown.
class LoadingOverlay {
public:
    virtual ~LoadingOverlay() = default;
    // Shows (or re-labels) the busy panel with its indicator.
    virtual void show(const QString &status) = 0;
    virtual void dismiss() = 0;
    // Toasts replace the busy panel and disappear after the configured time.
    virtual void showSuccess(const QString &message) = 0;
    virtual void showError(const QString &message) = 0;
    virtual void showToast(const QString &message) = 0;
};

#pragma once

#include "kit/accessible_element.h"
#include "platform/loading_overlay.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>

class FadingCircleIndicator;
class ProgressAnimator;

// The global loading overlay drawn over a window: a near-black rounded panel
// (dark in both themes) in the window's centre holding the white fading-circle
// indicator and the status text, or, for a toast, an icon and the message.
// Pointer input passes through to the window beneath and a click never
// dismisses it; it takes no focus. Toasts replace the busy panel and vanish
// after the toast duration (2 s unless set). Assistive technology sees a busy
// indicator with the status text, or an alert with the toast's message.
class LoadingOverlayWidget : public QWidget, public LoadingOverlay, public AccessibleElement {
    Q_OBJECT
public:
    enum class State { Hidden, Busy, Toast };

    // Becomes a child of window and follows its size.
    explicit LoadingOverlayWidget(QWidget *window);

    using QWidget::show;
    void show(const QString &status) override;
    void dismiss() override;
    void showSuccess(const QString &message) override;
    void showError(const QString &message) override;
    void showToast(const QString &message) override;

    void setToastDuration(int ms);
    int toastDuration() const { return m_toastMs; }

    // What is on screen (Hidden while fading out).
    State state() const { return m_state; }
    QString text() const { return m_text; }
    // The toast's glyph name, empty for a plain toast or the busy panel.
    QString toastIcon() const { return m_icon; }

    QAccessible::Role accessibleRole() const override;
    QString accessibleLabel() const override { return m_text; }
    void addAccessibleState(QAccessible::State &state) const override { state.busy = m_state == State::Busy; }

protected:
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void present(State state, const QString &text, const QString &icon);
    int headerSize() const;
    QRectF panelRect() const;
    QRectF textRect(const QRectF &panel) const;
    QFont textFont() const;
    void follow();

    QPointer<QWidget> m_window;
    FadingCircleIndicator *m_indicator;
    ProgressAnimator *m_animator;
    QTimer m_toastTimer;
    int m_toastMs;
    State m_state = State::Hidden;
    QString m_text;
    QString m_icon;
};

#pragma once

#include "kit/accessible_element.h"
#include "theme/theme_metrics.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <functional>

class ProgressAnimator;

// Shows snack bars, one at a time, floating at the bottom of an area
// (normally a window): a rounded bar with the message and an optional action
// ("DISMISS", ...) at the right. A new message replaces the one on screen.
// Each message hides itself after its duration; the action hides it at once
// and then runs its callback. Only the bar itself takes clicks. Assistive
// technology sees an alert with the message, whose press action is the
// action's.
class SnackBarHost : public QWidget, public AccessibleElement {
    Q_OBJECT
public:
    enum class Kind { Normal, Success, Error };

    // The host of widget's window, created on first use.
    static SnackBarHost *of(QWidget *widget);
    // A host for the given area (it becomes the host's parent); most callers want of().
    explicit SnackBarHost(QWidget *area);

    void showMessage(const QString &text, Kind kind = Kind::Normal, int durationMs = ThemeMetrics::snackBarMs);
    // With an action at the right ("DISMISS"): a click hides the bar, then
    // runs onAction (if any).
    void showMessage(const QString &text, Kind kind, const QString &actionLabel, std::function<void()> onAction = {},
                     int durationMs = ThemeMetrics::snackBarMs);
    void hideCurrent();

    // The message on screen (empty when none) and its kind.
    bool isShowing() const { return m_showing; }
    QString currentText() const { return m_showing ? m_text : QString(); }
    Kind currentKind() const { return m_kind; }
    QString currentActionLabel() const { return m_actionLabel; }

    // The bar's rectangle for the area's width, without the shadow's room.
    QSize sizeHint() const override;

    QAccessible::Role accessibleRole() const override { return QAccessible::AlertMessage; }
    QString accessibleLabel() const override { return currentText(); }
    bool isAccessiblePressable() const override { return m_showing && !m_actionLabel.isEmpty(); }
    void accessiblePress() override { runAction(); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QRectF barRect() const;
    QRectF actionRect() const;
    QFont textFont() const;
    QFont actionFont() const;
    void follow();
    void finishHide();
    void runAction();

    QPointer<QWidget> m_area;
    ProgressAnimator *m_animator;
    QTimer m_timer;
    QString m_text;
    Kind m_kind = Kind::Normal;
    QString m_actionLabel;
    std::function<void()> m_onAction;
    bool m_showing = false;
};

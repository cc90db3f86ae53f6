/*
 * Turns the raw mouse and key events of one widget into clicked(). The filter sees the events
 * before the widget does: those it uses end here by returning true, and the rest go on. A click by
 * mouse needs two events, linked by m_pressed.
 */
#include "kit/press_tracker.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

PressTracker::PressTracker(QWidget *surface) : QObject(surface), m_surface(surface) {
    surface->installEventFilter(this);
}

void PressTracker::setEnabled(bool enabled) {
    m_enabled = enabled;
    // Forgets a press still held, so that its release cannot click after the switch.
    m_pressed = false;
    m_surface->setCursor(enabled ? Qt::PointingHandCursor : Qt::ArrowCursor);
    m_surface->setFocusPolicy(enabled ? Qt::StrongFocus : Qt::NoFocus);
    m_surface->update();
}

bool PressTracker::eventFilter(QObject *watched, QEvent *event) {
    if (watched != m_surface || !m_enabled) return false;
    const auto type = event->type();
    if (type == QEvent::KeyPress && m_surface->hasFocus()) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key != Qt::Key_Space && key != Qt::Key_Return && key != Qt::Key_Enter) return false;
        emit clicked();
        return true;
    }
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease) return false;
    auto *mouse = static_cast<QMouseEvent *>(event);
    if (mouse->button() != Qt::LeftButton) return false;
    if (type == QEvent::MouseButtonPress) {
        m_pressed = true;
        m_surface->update();
        return true;
    }
    // A release counts only after a press seen here while enabled.
    if (!m_pressed) return false;
    m_pressed = false;
    m_surface->update();
    // Releasing outside ends the press without a click, which lets the user back out.
    if (m_surface->rect().contains(mouse->position().toPoint())) emit clicked();
    return true;
}

#pragma once

#include "kit/accessible_element.h"

#include <QObject>

class QWidget;

// Makes a plain widget (a card, a list row) clickable: a left press followed
// by a release inside it is one click, and so is Space or Enter while it has
// the keyboard focus, which it then takes from Tab and clicks. It watches the
// widget's own mouse and key events, including those its children pass up,
// and repaints it while held. Switched off until setEnabled(true); it also
// sets the pointing-hand cursor. Assistive technology sees the clickable
// widget as a button named by its accessible name or the labels it shows.
class PressTracker : public QObject, public AccessibleElement {
    Q_OBJECT
public:
    // Becomes a child of surface and filters its events.
    explicit PressTracker(QWidget *surface);

    void setEnabled(bool enabled);
    bool isEnabled() const { return m_enabled; }
    // The left button is held down on the surface.
    bool isPressed() const { return m_pressed; }

    QAccessible::Role accessibleRole() const override { return m_enabled ? QAccessible::Button : QAccessible::Client; }
    QString accessibleLabel() const override { return shownTexts(m_surface); }
    bool isAccessiblePressable() const override { return m_enabled; }
    void accessiblePress() override { emit clicked(); }

signals:
    void clicked();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *m_surface;
    bool m_enabled = false;
    bool m_pressed = false;
};

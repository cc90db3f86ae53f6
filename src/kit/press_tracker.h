#pragma once

#include <QObject>

class QWidget;

// Makes a plain widget (a card, a list row) clickable: a left press followed
// by a release inside it is one click. It watches the widget's own mouse
// events, including those its children pass up, and repaints it while held.
// Switched off until setEnabled(true); it also sets the pointing-hand cursor.
class PressTracker : public QObject {
    Q_OBJECT
public:
    // Becomes a child of surface and filters its events.
    explicit PressTracker(QWidget *surface);

    void setEnabled(bool enabled);
    bool isEnabled() const { return m_enabled; }
    // The left button is held down on the surface.
    bool isPressed() const { return m_pressed; }

signals:
    void clicked();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *m_surface;
    bool m_enabled = false;
    bool m_pressed = false;
};

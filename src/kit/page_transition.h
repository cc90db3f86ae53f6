#pragma once

#include <QPixmap>
#include <QVariantAnimation>
#include <QWidget>

// A fade between two looks of the same area. It covers the area with a
// snapshot of the old look and fades the snapshot out over the live new look;
// painting old * (1 - t) over new is the same picture as new fading in over old,
// but the live page is painted normally and the overlay costs one pixmap.
class PageTransition : public QWidget {
    Q_OBJECT
public:
    // Takes a snapshot of `area` now; start() then fades it out.
    explicit PageTransition(QWidget *area);

    void start(int durationMs);
    int duration() const { return m_animation.duration(); }
    bool isRunning() const { return m_animation.state() == QAbstractAnimation::Running; }
    // Jumps to the end (the overlay deletes itself).
    void finish();

protected:
    void paintEvent(QPaintEvent *) override;

private:
    QPixmap m_snapshot;
    QVariantAnimation m_animation;
    double m_opacity = 1.0;
};

#pragma once

#include <QPixmap>
#include <QWidget>

class ProgressAnimator;
class PressTracker;

namespace Gallery {

// A card with two faces that turns about its vertical axis when tapped:
// 400 ms, ease-in-out, seen in perspective. The front shows until the turn
// passes a quarter (pi/2), the back from there on (drawn the right way
// round). A second tap turns it back. The faces are owned and kept hidden;
// the card paints snapshots of them.
class AnimatedFlipCard : public QWidget {
    Q_OBJECT
public:
    AnimatedFlipCard(QWidget *front, QWidget *back, QWidget *parent = nullptr);

    // The rotation in radians, 0 (front) to pi (back).
    double angle() const;
    // Which face the current angle shows.
    bool showsFront() const;
    // The face the card is turning to, or resting on.
    bool isShowingFront() const { return m_showingFront; }
    ProgressAnimator *animator() const { return m_animator; }

    QSize sizeHint() const override;

signals:
    void flipped(bool showingFront);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void flip();
    const QPixmap &snapshot(QWidget *face, QPixmap &cache, qreal dpr);

    QWidget *m_front;
    QWidget *m_back;
    ProgressAnimator *m_animator;
    PressTracker *m_tracker;
    bool m_showingFront = true;
    QPixmap m_frontShot, m_backShot;
};

} // namespace Gallery

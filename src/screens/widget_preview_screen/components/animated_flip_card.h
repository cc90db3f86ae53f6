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
// the card paints snapshots of them. With a face height set, the card is
// taller than its faces by the room the near edge takes while it turns, so
// no frame of the turn is cut off.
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

    // The faces' height; the card's own height then follows its width.
    void setFaceHeight(int height);
    // Where the faces rest inside the card.
    QRect faceRect() const;

    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return m_faceHeight > 0; }
    int heightForWidth(int width) const override;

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
    int m_faceHeight = 0;
    QPixmap m_frontShot, m_backShot;
};

} // namespace Gallery

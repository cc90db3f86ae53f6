#pragma once

#include <QElapsedTimer>
#include <QPointer>
#include <QWidget>
#include <deque>

class ProgressAnimator;

namespace Gallery {

// A card that follows a horizontal drag and reveals an action behind it:
// `leftAction` at the left edge while dragged to the left, `rightAction` at
// the right edge otherwise. A release faster than 1,000 px/s counts as a
// swipe to that side; either way the card slides back to rest over 300 ms
// (ease-out) from where it was let go.
class SwipeableCard : public QWidget {
    Q_OBJECT
public:
    SwipeableCard(QWidget *child, QWidget *leftAction, QWidget *rightAction, QWidget *parent = nullptr);

    // The card's horizontal offset as a fraction of its width.
    double offset() const;
    bool isSwipingLeft() const { return m_swipingLeft; }
    ProgressAnimator *animator() const { return m_animator; }

    // The three steps of a drag, in the card's coordinates; the mouse
    // handlers feed them. `velocity` is the release speed in px/s.
    void dragStart(double x);
    void dragUpdate(double x);
    void dragEnd(double velocity);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void swipedLeft();
    void swipedRight();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void place();
    double releaseVelocity() const;

    QWidget *m_child;
    QWidget *m_leftAction;
    QWidget *m_rightAction;
    ProgressAnimator *m_animator;
    double m_startX = 0;
    double m_from = 0; // the offset the return starts from
    bool m_swipingLeft = false;
    bool m_dragging = false;
    // Recent pointer positions (time in ms, x) for the release speed.
    std::deque<std::pair<qint64, double>> m_samples;
};

} // namespace Gallery

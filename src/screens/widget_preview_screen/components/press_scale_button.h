#pragma once

#include <QAbstractButton>
#include <QPixmap>

class ProgressAnimator;
class QPainter;

namespace Gallery {

// A button that shrinks while held: tap down scales it towards `pressedScale`
// over 150 ms (ease-in-out), tap up scales it back and then reports the
// click; a cancelled tap (the pointer leaves) only scales it back.
// Subclasses paint their look at rest in paintFace(); it is kept as a
// picture at the screen's pixel ratio and drawn under scale() on each
// frame, so a frame of the animation costs one scaled image.
class PressScaleButton : public QAbstractButton {
    Q_OBJECT
public:
    // 0 at rest, 1 fully pressed.
    double progress() const;
    double scale() const;
    ProgressAnimator *animator() const { return m_animator; }

protected:
    PressScaleButton(double pressedScale, QWidget *parent);
    // The look at rest, antialiased, filling the widget's rect.
    virtual void paintFace(QPainter &painter) = 0;

    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    ProgressAnimator *m_animator;
    double m_pressedScale;
    QPixmap m_face;
};

} // namespace Gallery

#pragma once

#include <QAbstractButton>

class ProgressAnimator;

namespace Gallery {

// A button that shrinks while held: tap down scales it towards `pressedScale`
// over 150 ms (ease-in-out), tap up scales it back and then reports the
// click; a cancelled tap (the pointer leaves) only scales it back.
// Subclasses paint themselves under scale().
class PressScaleButton : public QAbstractButton {
    Q_OBJECT
public:
    // 0 at rest, 1 fully pressed.
    double progress() const;
    double scale() const;
    ProgressAnimator *animator() const { return m_animator; }

protected:
    PressScaleButton(double pressedScale, QWidget *parent);
    // Scales the painter about the widget's centre.
    void applyScale(class QPainter &painter) const;

private:
    ProgressAnimator *m_animator;
    double m_pressedScale;
};

} // namespace Gallery

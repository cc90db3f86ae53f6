#pragma once

#include <QAbstractButton>

class ProgressAnimator;

// A Material 3 switch: a rounded track with a thumb that slides and grows
// when it turns on. Checkable: a click or the space key flips it and emits
// clicked(bool) (user changes) and toggled(bool) (every change, setChecked
// included). The thumb glides over ThemeMetrics::controlAnimationMs.
class MaterialSwitch : public QAbstractButton {
    Q_OBJECT
public:
    explicit MaterialSwitch(QWidget *parent = nullptr);

    // 0 while off, 1 while on, in between while moving.
    double progress() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;
    bool hitButton(const QPoint &pos) const override;

private:
    ProgressAnimator *m_animator;
};

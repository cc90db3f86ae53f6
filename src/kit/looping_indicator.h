#pragma once

#include "theme/theme_colors.h"

#include <QWidget>

class ProgressAnimator;

// The base of the busy indicators: a square widget of a given size whose
// one looping animation runs only while it is visible; subclasses paint the
// current phase (0..1) in the colour of their theme role.
class LoopingIndicator : public QWidget {
    Q_OBJECT
public:
    void setDiameter(int size);
    void setColorRole(ThemeColorRole role);
    bool isSpinning() const;

    QSize sizeHint() const override { return {m_size, m_size}; }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    LoopingIndicator(int size, int periodMs, ThemeColorRole role, QWidget *parent);

    int diameter() const { return m_size; }
    double phase() const;
    QColor color() const;

    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    ProgressAnimator *m_animator;
    int m_size;
    ThemeColorRole m_role;
};

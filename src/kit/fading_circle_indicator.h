#pragma once

#include "theme/theme_colors.h"
#include "theme/theme_metrics.h"

#include <QWidget>

class ProgressAnimator;

// Twelve dots on a circle that light up one after another, clockwise: the
// loading overlay's busy indicator. It animates only while visible.
class FadingCircleIndicator : public QWidget {
    Q_OBJECT
public:
    explicit FadingCircleIndicator(int size = ThemeMetrics::overlayIndicatorSize, QWidget *parent = nullptr);

    void setColorRole(ThemeColorRole role);
    // Scales the whole indicator's opacity (the overlay fades it with its panel).
    void setOpacity(double opacity);
    bool isSpinning() const;

    QSize sizeHint() const override { return {m_size, m_size}; }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    ProgressAnimator *m_animator;
    int m_size;
    double m_opacity = 1.0;
    ThemeColorRole m_role = &ThemeColors::overlayForeground;
};

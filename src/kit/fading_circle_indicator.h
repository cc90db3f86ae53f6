#pragma once

#include "kit/looping_indicator.h"
#include "theme/theme_metrics.h"

// Twelve dots on a circle that light up one after another, clockwise: the
// loading overlay's busy indicator, in the overlay's foreground colour unless
// another role is set. It animates only while visible.
class FadingCircleIndicator : public LoopingIndicator {
    Q_OBJECT
public:
    explicit FadingCircleIndicator(int size = ThemeMetrics::overlayIndicatorSize, QWidget *parent = nullptr);

    // Scales the whole indicator's opacity (the overlay fades it with its panel).
    void setOpacity(double opacity);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    double m_opacity = 1.0;
};

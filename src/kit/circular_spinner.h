#pragma once

#include "kit/looping_indicator.h"
#include "theme/theme_metrics.h"

// An indeterminate Material progress spinner: an arc that grows, shrinks and
// turns. Its colour is the secondary role unless another is set: the primary
// blue in the light look, a lighter blue in the dark one, where primary is
// too dim. It animates only while visible.
class CircularSpinner : public LoopingIndicator {
    Q_OBJECT
public:
    explicit CircularSpinner(int size = ThemeMetrics::spinnerSize, QWidget *parent = nullptr);

    void setStrokeWidth(int width);

    // Draws the arc of one moment of the cycle (progress 0..1) inside rect.
    static void paintArc(QPainter &painter, const QRectF &rect, double progress, const QColor &color, qreal stroke);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_stroke;
};

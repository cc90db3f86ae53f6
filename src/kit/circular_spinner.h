#pragma once

#include "theme/theme_colors.h"
#include "theme/theme_metrics.h"

#include <QWidget>

class ProgressAnimator;

// An indeterminate Material progress spinner: an arc that grows, shrinks and
// turns. It animates only while visible.
class CircularSpinner : public QWidget {
    Q_OBJECT
public:
    explicit CircularSpinner(int size = ThemeMetrics::spinnerSize, QWidget *parent = nullptr);

    void setDiameter(int size);
    void setStrokeWidth(int width);
    void setColorRole(ThemeColorRole role);
    bool isSpinning() const;

    QSize sizeHint() const override { return {m_size, m_size}; }
    QSize minimumSizeHint() const override { return sizeHint(); }

    // Draws the arc of one moment of the cycle (progress 0..1) inside rect.
    static void paintArc(QPainter &painter, const QRectF &rect, double progress, const QColor &color, qreal stroke);

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    ProgressAnimator *m_animator;
    int m_size;
    int m_stroke;
    ThemeColorRole m_role = &ThemeColors::primary;
};

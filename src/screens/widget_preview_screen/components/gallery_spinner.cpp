/*
 * Draws the kit's spinning arc at the phase its looping base supplies, with the colour looked up
 * in the preview theme at each paint.
 */
#include "screens/widget_preview_screen/components/gallery_spinner.h"

#include "kit/circular_spinner.h"
#include "screens/widget_preview_screen/models/gallery_theme.h"
#include "theme/theme_metrics.h"

#include <QPainter>

namespace Gallery {

GallerySpinner::GallerySpinner(QWidget *parent)
    : LoopingIndicator(ThemeMetrics::spinnerSize, ThemeMetrics::spinnerPeriodMs, &ThemeColors::primary, parent) {}

void GallerySpinner::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double stroke = ThemeMetrics::spinnerStroke;
    // The inset of one stroke on each side leaves room for the width of the line.
    CircularSpinner::paintArc(p, QRectF(rect()).adjusted(stroke, stroke, -stroke, -stroke), phase(),
                              GalleryTheme::of(this).primary, stroke);
}

} // namespace Gallery

/*
 * Paints a button as a blurred, tinted patch of its backdrop, then an outline, then the centred
 * glyph and label. sizeHint and paintEvent pass the same font, icon size and gap to the shared row
 * helpers, so a change to one of these must be made in both.
 */
#include "screens/widget_preview_screen/components/glass_button.h"

#include "kit/kit_paint.h"
#include "screens/widget_preview_screen/components/backdrop_blur.h"
#include "screens/widget_preview_screen/components/gallery_paint.h"
#include "screens/widget_preview_screen/models/gallery_style.h"
#include "screens/widget_preview_screen/models/gallery_theme.h"

#include <QPainter>
#include <QPainterPath>

using namespace GalleryStyle;

namespace Gallery {

namespace {
constexpr int kPadding = 24;
} // namespace

GlassButton::GlassButton(const QString &label, const QString &icon, QWidget *parent)
    : QAbstractButton(parent), m_icon(icon) {
    setText(label);
    setCursor(Qt::PointingHandCursor);
}

QSize GlassButton::sizeHint() const {
    const double row = GalleryPaint::iconLabelWidth(m_icon, buttonIcon, text(), GalleryPaint::labelFont(), iconGap);
    // The cast drops the fraction of a pixel, which the padding absorbs: a row of 91.6 gives 91 +
    // 48 = 139.
    return {int(row) + 2 * kPadding, buttonHeight};
}

void GlassButton::paintEvent(QPaintEvent *) {
    const GalleryTheme &theme = GalleryTheme::of(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath clip;
    clip.addRoundedRect(rect(), buttonRadius, buttonRadius);
    // Holding the button down doubles the strength of the tint; the outline and the text stay as
    // they are.
    BackdropBlur::paint(p, this, clip, blurSigma, KitPaint::withOpacity(theme.primary, isDown() ? 0.2 : 0.1));
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(KitPaint::withOpacity(theme.primary, 0.2), 1));
    p.drawRoundedRect(box, buttonRadius, buttonRadius);
    GalleryPaint::iconLabel(p, box, m_icon, buttonIcon, text(), GalleryPaint::labelFont(), theme.primary, iconGap);
}

} // namespace Gallery

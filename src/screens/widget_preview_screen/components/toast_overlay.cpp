/*
 * Measures and paints a pill with an icon and a message near the bottom of the widget. pillSize()
 * derives the pill from its contents; sizeHint() adds the outer margin and pillRect() positions it
 * in the actual widget. paintEvent() draws shadow, pill, icon and text in that order, each over
 * the last.
 */
#include "screens/widget_preview_screen/components/toast_overlay.h"

#include "kit/icons.h"
#include "kit/kit_paint.h"
#include "screens/widget_preview_screen/components/gallery_paint.h"
#include "screens/widget_preview_screen/models/gallery_style.h"
#include "screens/widget_preview_screen/models/gallery_theme.h"

#include <QFontMetricsF>
#include <QPainter>

using namespace GalleryStyle;

namespace Gallery {

namespace {
constexpr int kOuter = 16;
constexpr int kPadH = 24;
constexpr int kPadV = 12;
constexpr int kShadow = 12;

QFont messageFont() { return GalleryTheme::font(bodyMedium); }
} // namespace

ToastOverlay::ToastOverlay(const QString &message, const QString &icon, const QColor &backgroundColor, QWidget *parent)
    : QWidget(parent), m_message(message), m_icon(icon), m_color(backgroundColor) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QSizeF ToastOverlay::pillSize() const {
    const double row = GalleryPaint::iconLabelWidth(m_icon, buttonIcon, m_message, messageFont(), iconGap);
    // The taller of icon and text line sets the height: a 20 high line beside a smaller icon gives
    // 20 + 2 * 12 = 44.
    return {row + 2 * kPadH, qMax<double>(buttonIcon, QFontMetricsF(messageFont()).height()) + 2 * kPadV};
}

QSize ToastOverlay::sizeHint() const { return (pillSize() + QSizeF(2 * kOuter, 2 * kOuter)).toSize(); }

QRectF ToastOverlay::pillRect() const {
    const QSizeF pill = pillSize();
    // Centred across and anchored to the bottom: a 200 by 44 pill in a 400 by 80 widget starts at
    // x 100, y 80 - 16 - 44 = 20.
    return {width() / 2.0 - pill.width() / 2, height() - kOuter - pill.height(), pill.width(), pill.height()};
}

void ToastOverlay::paintEvent(QPaintEvent *) {
    const QRectF pill = pillRect();
    // Capped at half the height, where the ends become full semicircles.
    const double radius = qMin<double>(pillRadius, pill.height() / 2);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    KitPaint::shadow(p, pill, radius, kShadow, KitPaint::withOpacity(m_color, 0.9));
    p.setPen(Qt::NoPen);
    p.setBrush(m_color);
    p.drawRoundedRect(pill, radius, radius);
    const QRectF inner = pill.adjusted(kPadH, 0, -kPadH, 0);
    Icons::paint(p, QRectF(inner.left(), pill.center().y() - buttonIcon / 2.0, buttonIcon, buttonIcon), m_icon,
                 QColor(white));
    p.setFont(messageFont());
    p.setPen(GalleryTheme::of(this).text);
    // The text starts past the icon and its gap, the same two values given to iconLabelWidth()
    // when measuring.
    p.drawText(inner.adjusted(buttonIcon + iconGap, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, m_message);
}

} // namespace Gallery

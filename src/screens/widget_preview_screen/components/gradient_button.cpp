/*
 * Paints a gradient button with a coloured shadow and a centred white glyph and label. The widget
 * is larger than the button it shows: the contents margins hold the shadow, sizeHint adds them to
 * the size and paintEvent draws the button in the rectangle they leave.
 */
#include "screens/widget_preview_screen/components/gradient_button.h"

#include "kit/kit_paint.h"
#include "screens/widget_preview_screen/components/gallery_paint.h"
#include "screens/widget_preview_screen/models/gallery_style.h"

#include <QLinearGradient>
#include <QPainter>

using namespace GalleryStyle;

namespace Gallery {

namespace {
constexpr int kShadow = 8;
constexpr int kPadding = 24;
} // namespace

GradientButton::GradientButton(const QString &label, const QString &icon, const QList<QColor> &gradientColors,
                               QWidget *parent)
    : QAbstractButton(parent), m_icon(icon), m_colors(gradientColors) {
    setText(label);
    setCursor(Qt::PointingHandCursor);
    // With a shadow of 8 the margins are 8 at the sides, 4 above and 12 below, which leaves more
    // room under the button.
    setContentsMargins(kShadow, kShadow / 2, kShadow, kShadow * 3 / 2);
}

QSize GradientButton::sizeHint() const {
    const double row = GalleryPaint::iconLabelWidth(m_icon, buttonIcon, text(), GalleryPaint::labelFont(), iconGap);
    const QMargins m = contentsMargins();
    return {int(row) + 2 * kPadding + m.left() + m.right(), buttonHeight + m.top() + m.bottom()};
}

void GradientButton::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = contentsRect();
    // value(0) yields a default colour for an empty list, where indexing would be out of range.
    KitPaint::shadow(p, box, buttonRadius, kShadow, m_colors.value(0));
    QLinearGradient gradient(box.topLeft(), box.topRight());
    // Two colours land at 0 and 1, three at 0, 0.5 and 1; a lone colour takes 0 without dividing
    // by zero.
    for (qsizetype i = 0; i < m_colors.size(); ++i)
        gradient.setColorAt(m_colors.size() > 1 ? double(i) / double(m_colors.size() - 1) : 0.0, m_colors[i]);
    p.setPen(Qt::NoPen);
    p.setBrush(gradient);
    p.drawRoundedRect(box, buttonRadius, buttonRadius);
    // The pressed veil lies over the gradient but under the glyph and label, which are drawn last.
    if (isDown()) {
        p.setBrush(KitPaint::withOpacity(QColor(white), 0.15));
        p.drawRoundedRect(box, buttonRadius, buttonRadius);
    }
    GalleryPaint::iconLabel(p, box, m_icon, buttonIcon, text(), GalleryPaint::labelFont(), QColor(white), iconGap);
}

} // namespace Gallery

/*
 * Sizes and paints one action sheet button by hand. The kind picks the ink, fill and outline, and
 * the hint and the painting use the same font, icon size and gap, so the measured row is the one
 * drawn.
 */
#include "screens/widget_preview_screen/components/action_sheet_button.h"

#include "kit/kit_paint.h"
#include "screens/widget_preview_screen/components/gallery_paint.h"
#include "screens/widget_preview_screen/models/gallery_style.h"
#include "screens/widget_preview_screen/models/gallery_theme.h"

#include <QFontMetrics>
#include <QPainter>

using namespace GalleryStyle;

namespace Gallery {

namespace {
constexpr int kPadding = 16;
constexpr int kIcon = 20;
} // namespace

ActionSheetButton::ActionSheetButton(const QString &label, const QString &icon, Kind kind, QWidget *parent)
    : QAbstractButton(parent), m_icon(icon), m_kind(kind) {
    setText(label);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

// The taller of icon and text sets the height: with a font 18 high, the icon's 20 wins and the
// hint is 20 + 2 * 16 = 52.
QSize ActionSheetButton::sizeHint() const {
    const QFont font = GalleryPaint::labelFont(bodyMedium);
    const double row = GalleryPaint::iconLabelWidth(m_icon, kIcon, text(), font, iconGap);
    return {int(row) + 2 * kPadding, qMax(kIcon, QFontMetrics(font).height()) + 2 * kPadding};
}

void ActionSheetButton::paintEvent(QPaintEvent *) {
    const GalleryTheme &theme = GalleryTheme::of(this);
    const QColor ink = m_kind == Kind::Destructive ? theme.error
                       : m_kind == Kind::Cancel    ? theme.primary
                                                   : theme.onSurface;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Half a pixel in on each side, so the 1 wide outline is not cut off at the widget's edge.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setBrush(m_kind == Kind::Cancel ? QColor(Qt::transparent) : theme.surface);
    p.setPen(m_kind == Kind::Cancel ? QPen(KitPaint::withOpacity(theme.outline, 0.2), 1) : QPen(Qt::NoPen));
    p.drawRoundedRect(box, buttonRadius, buttonRadius);
    // The pressed tint goes over the fill but under the icon and label, which keep their full
    // colour.
    if (isDown()) {
        p.setPen(Qt::NoPen);
        p.setBrush(KitPaint::withOpacity(ink, 0.12));
        p.drawRoundedRect(box, buttonRadius, buttonRadius);
    }
    GalleryPaint::iconLabel(p, box, m_icon, kIcon, text(), GalleryPaint::labelFont(bodyMedium), ink, iconGap);
}

} // namespace Gallery

/*
 * Paints a dialog button whose look is worked out from two flags at every paint. paintEvent first
 * picks fill, ink and border from the theme, then draws the box, the pressed tint and the label in
 * that order. sizeHint measures with the same font that paintEvent draws with, so the two must
 * change together.
 */
#include "screens/widget_preview_screen/components/dialog_action.h"

#include "kit/kit_paint.h"
#include "screens/widget_preview_screen/components/gallery_paint.h"
#include "screens/widget_preview_screen/models/gallery_style.h"
#include "screens/widget_preview_screen/models/gallery_theme.h"

#include <QFontMetrics>
#include <QPainter>

using namespace GalleryStyle;

namespace Gallery {

namespace {
constexpr int kPadH = 24;
constexpr int kPadV = 12;
} // namespace

DialogAction::DialogAction(const QString &label, bool isPrimary, bool isDestructive, QWidget *parent)
    : QAbstractButton(parent), m_primary(isPrimary), m_destructive(isDestructive) {
    setText(label);
    setCursor(Qt::PointingHandCursor);
    // The button takes a share of any spare width in its row but keeps the height of its hint.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QSize DialogAction::sizeHint() const {
    const QFontMetrics metrics(GalleryPaint::labelFont(bodyLarge));
    return {metrics.horizontalAdvance(text()) + 2 * kPadH, metrics.height() + 2 * kPadV};
}

void DialogAction::paintEvent(QPaintEvent *) {
    const GalleryTheme &theme = GalleryTheme::of(this);
    // These start out invalid, and a branch sets only what it needs; an invalid fill or border is
    // read below as none.
    QColor fill, ink, border;
    if (m_primary && m_destructive)
        fill = theme.error, ink = QColor(white);
    else if (m_primary)
        fill = theme.primary, ink = theme.onPrimary;
    else if (m_destructive)
        ink = theme.error, border = theme.error;
    else
        ink = theme.primary;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(fill.isValid() ? fill : QColor(Qt::transparent));
    p.setPen(border.isValid() ? QPen(border, 1) : Qt::NoPen);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.drawRoundedRect(box, buttonRadius, buttonRadius);
    if (isDown()) {
        p.setPen(Qt::NoPen);
        // The tint uses the ink colour, so it shows on filled and unfilled buttons alike, and goes
        // under the text.
        p.setBrush(KitPaint::withOpacity(ink, 0.12));
        p.drawRoundedRect(box, buttonRadius, buttonRadius);
    }
    p.setFont(GalleryPaint::labelFont(bodyLarge));
    p.setPen(ink);
    p.drawText(rect(), Qt::AlignCenter, text());
}

} // namespace Gallery

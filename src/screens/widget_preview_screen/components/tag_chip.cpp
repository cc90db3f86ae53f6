/*
 * Draws a fixed-size tag chip and reports a click on its cross. sizeHint(), deleteRect() and
 * paintEvent() derive their positions from the same constants, so a change to the spacing moves
 * the drawing and the click target together. The chip does not remove itself; deleteRequested()
 * leaves that to its listener.
 */
#include "screens/widget_preview_screen/components/tag_chip.h"

#include "kit/icons.h"
#include "kit/kit_paint.h"
#include "screens/widget_preview_screen/models/gallery_style.h"
#include "screens/widget_preview_screen/models/gallery_theme.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

namespace Gallery {

namespace {
constexpr int kHeight = 32;
constexpr int kPadding = 12;
constexpr int kCross = 14;
constexpr int kCrossGap = 8;
constexpr int kRadius = 8;

// Shared by measuring and painting; different fonts would make the text miss the width reserved
// for it.
QFont chipFont() { return GalleryTheme::font(GalleryStyle::bodyMedium, QFont::Medium); }
} // namespace

TagChip::TagChip(const QString &tag, QWidget *parent) : QWidget(parent), m_tag(tag) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize TagChip::sizeHint() const {
    const int text = QFontMetrics(chipFont()).horizontalAdvance(m_tag);
    // A text 40 wide gives 12 + 40 + 8 + 14 + 12 = 86.
    return {kPadding + text + kCrossGap + kCross + kPadding, kHeight};
}

QRect TagChip::deleteRect() const {
    // A generous target around the small cross.
    return QRect(width() - kPadding - kCross - 4, 0, kCross + kPadding + 4, height());
}

void TagChip::mouseReleaseEvent(QMouseEvent *event) {
    // The position is tested at release, so letting go away from the cross does not request a
    // deletion.
    if (event->button() == Qt::LeftButton && deleteRect().contains(event->position().toPoint())) emit deleteRequested();
}

void TagChip::paintEvent(QPaintEvent *) {
    const GalleryTheme &theme = GalleryTheme::of(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(theme.surface);
    p.setPen(QPen(KitPaint::withOpacity(theme.outline, 0.5), 1));
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kRadius, kRadius);
    p.setFont(chipFont());
    p.setPen(theme.onSurface);
    p.drawText(QRect(kPadding, 0, width(), height()), Qt::AlignLeft | Qt::AlignVCenter, m_tag);
    Icons::paint(p, QRectF(width() - kPadding - kCross, (height() - kCross) / 2.0, kCross, kCross),
                 QStringLiteral("close"), theme.onSurface);
}

} // namespace Gallery

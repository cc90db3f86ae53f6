/*
 * Paints a sheet's background and grab handle and keeps a column layout clear of the handle. The
 * constructor turns the two gaps into the column's top margin, while paintEvent() places the
 * handle from the stored upper gap.
 */
#include "screens/widget_preview_screen/components/sheet_frame.h"

#include "kit/kit_paint.h"
#include "screens/widget_preview_screen/models/gallery_style.h"
#include "screens/widget_preview_screen/models/gallery_theme.h"

#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace Gallery {

namespace {
constexpr int kHandleWidth = 40;
constexpr int kHandleHeight = 4;
} // namespace

SheetFrame::SheetFrame(int handleGapAbove, int handleGapBelow, QWidget *parent)
    : QWidget(parent), m_content(new QVBoxLayout(this)), m_handleTop(handleGapAbove) {
    // The margin reserves the handle's strip: gaps of 8 and 8 give 8 + 4 + 8 = 20.
    m_content->setContentsMargins(0, handleGapAbove + kHandleHeight + handleGapBelow, 0, 0);
    m_content->setSpacing(0);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void SheetFrame::paintEvent(QPaintEvent *) {
    const GalleryTheme &theme = GalleryTheme::of(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = rect();
    const double radius = GalleryStyle::sheetRadius;
    QPainterPath path;
    path.addRoundedRect(r, radius, radius);
    path.addRect(r.adjusted(0, radius, 0, 0)); // square bottom corners
    // The two shapes overlap; the default odd-even rule would leave the overlap unfilled. It must
    // be set before simplified() merges them.
    path.setFillRule(Qt::WindingFill);
    p.fillPath(path.simplified(), theme.scaffold);
    p.setPen(Qt::NoPen);
    p.setBrush(KitPaint::withOpacity(theme.outline, 0.2));
    p.drawRoundedRect(QRectF(r.center().x() - kHandleWidth / 2.0, m_handleTop, kHandleWidth, kHandleHeight), 2, 2);
}

} // namespace Gallery

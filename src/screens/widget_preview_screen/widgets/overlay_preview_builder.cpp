/*
 * Puts one widget at the bottom of a tall, otherwise empty area and darkens that area for overlay
 * types other than the toast.
 */
#include "screens/widget_preview_screen/widgets/overlay_preview_builder.h"

#include "kit/kit_paint.h"
#include "screens/widget_preview_screen/models/gallery_style.h"

#include <QPainter>
#include <QVBoxLayout>

using namespace GalleryStyle;

namespace {
constexpr int kPageHeight = 420; // room above the overlay, as on a page
} // namespace

OverlayPreviewBuilder::OverlayPreviewBuilder(OverlayType type, QWidget *child, QWidget *parent)
    : QWidget(parent), m_type(type), m_child(child) {
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, type == OverlayType::Toast ? toastBottomGap : 0);
    // Takes up the spare height above the child and so pushes it to the bottom.
    layout->addStretch();
    layout->addWidget(child);
    setMinimumHeight(kPageHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

// 420 is the ceiling: a visible height of 300 gives 300, one of 800 gives 420.
void OverlayPreviewBuilder::fitPage(int visibleHeight) { setMinimumHeight(qMin(kPageHeight, visibleHeight)); }

void OverlayPreviewBuilder::paintEvent(QPaintEvent *) {
    if (m_type == OverlayType::Toast) return;
    QPainter p(this);
    p.fillRect(rect(), KitPaint::withOpacity(QColor(black), sheetScrimOpacity));
}

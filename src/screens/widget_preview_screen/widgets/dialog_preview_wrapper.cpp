/*
 * Lays one widget out between an upper and a lower margin and paints a rounded, translucent black
 * rectangle over its whole area, behind the child.
 */
#include "screens/widget_preview_screen/widgets/dialog_preview_wrapper.h"

#include "kit/kit_paint.h"
#include "screens/widget_preview_screen/models/gallery_style.h"

#include <QPainter>
#include <QVBoxLayout>

using namespace GalleryStyle;

namespace {
constexpr int kScrimPadding = 24;
} // namespace

DialogPreviewWrapper::DialogPreviewWrapper(QWidget *child, QWidget *parent) : QWidget(parent) {
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, kScrimPadding, 0, kScrimPadding);
    // Only the vertical alignment is given, so the child still fills the width while its height
    // stays its own.
    layout->addWidget(child, 0, Qt::AlignVCenter);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

void DialogPreviewWrapper::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(KitPaint::withOpacity(QColor(black), dialogScrimOpacity));
    p.drawRoundedRect(QRectF(rect()), wrapperRadius, wrapperRadius);
}

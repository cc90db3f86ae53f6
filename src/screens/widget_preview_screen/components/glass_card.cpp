/*
 * Wraps one child in a padded layout and paints a blurred, veiled, rounded background with a light
 * rim beneath it.
 */
#include "screens/widget_preview_screen/components/glass_card.h"

#include "kit/kit_paint.h"
#include "screens/widget_preview_screen/components/backdrop_blur.h"
#include "screens/widget_preview_screen/models/gallery_style.h"
#include "screens/widget_preview_screen/models/gallery_theme.h"

#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace Gallery {

namespace {
constexpr int kRadius = 20;
constexpr int kPadding = 20;
} // namespace

GlassCard::GlassCard(QWidget *child, QWidget *parent) : QWidget(parent) {
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(kPadding, kPadding, kPadding, kPadding);
    // Adding the child to the layout makes the card its parent, so the card deletes it.
    layout->addWidget(child);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

void GlassCard::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath clip;
    clip.addRoundedRect(QRectF(rect()), kRadius, kRadius);
    // The backdrop comes before the rim, which it would otherwise cover.
    BackdropBlur::paint(p, this, clip, GalleryStyle::blurSigma,
                        KitPaint::withOpacity(GalleryTheme::of(this).card, 0.7));
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(KitPaint::withOpacity(QColor(GalleryStyle::white), 0.2), 1));
    // Half a pixel of inset keeps the whole 1 px stroke inside the widget instead of losing its
    // outer half.
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kRadius, kRadius);
}

} // namespace Gallery

/*
 * Builds a centred panel holding a spinner above a message, and paints the panel's look from the
 * overlay itself. The panel is a plain widget that gives the layout a rectangle; paintEvent reads
 * that rectangle back and draws the shadow and the rounded background there, beneath the spinner
 * and the label.
 */
#include "screens/widget_preview_screen/components/gallery_loading_overlay.h"

#include "kit/kit_paint.h"
#include "screens/widget_preview_screen/components/gallery_label.h"
#include "screens/widget_preview_screen/components/gallery_spinner.h"
#include "screens/widget_preview_screen/models/gallery_style.h"
#include "screens/widget_preview_screen/models/gallery_theme.h"

#include <QPainter>
#include <QVBoxLayout>

namespace Gallery {

namespace {
constexpr int kPadding = 24;
constexpr int kRadius = 16;
constexpr int kShadow = 12;
} // namespace

LoadingOverlay::LoadingOverlay(const QString &message, QWidget *parent) : QWidget(parent), m_panel(new QWidget) {
    auto *outer = new QVBoxLayout(this);
    // The panel's shadow is painted by this widget, which cannot draw outside its own bounds, so
    // the margin reserves kShadow pixels on each side.
    outer->setContentsMargins(kShadow, kShadow, kShadow, kShadow);
    outer->addWidget(m_panel, 0, Qt::AlignCenter);
    auto *column = new QVBoxLayout(m_panel);
    column->setContentsMargins(kPadding, kPadding, kPadding, kPadding);
    column->setSpacing(16);
    column->addWidget(new GallerySpinner, 0, Qt::AlignHCenter);
    auto *label = new GalleryLabel(message, GalleryTheme::font(GalleryStyle::bodyMedium));
    label->setAlignment(Qt::AlignCenter);
    column->addWidget(label, 0, Qt::AlignHCenter);
}

void LoadingOverlay::paintEvent(QPaintEvent *) {
    const QRectF panel = m_panel->geometry();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The shadow goes first so that the panel's fill lies over it.
    KitPaint::shadow(p, panel, kRadius, kShadow, KitPaint::withOpacity(QColor(GalleryStyle::black), 0.6));
    p.setPen(Qt::NoPen);
    p.setBrush(KitPaint::withOpacity(GalleryTheme::of(this).dialogBackground, 0.9));
    p.drawRoundedRect(panel, kRadius, kRadius);
}

} // namespace Gallery

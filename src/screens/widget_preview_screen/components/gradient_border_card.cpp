/*
 * Makes a gradient border by filling the whole rounded card with the gradient and then covering
 * all but the rim with the card colour.
 */
#include "screens/widget_preview_screen/components/gradient_border_card.h"

#include "screens/widget_preview_screen/models/gallery_theme.h"

#include <QLinearGradient>
#include <QPainter>
#include <QVBoxLayout>

namespace Gallery {

namespace {
constexpr int kRadius = 20;
constexpr int kBorder = 2;
constexpr int kPadding = 20;
} // namespace

GradientBorderCard::GradientBorderCard(const QList<QColor> &gradientColors, QWidget *child, QWidget *parent)
    : QWidget(parent), m_colors(gradientColors) {
    auto *layout = new QVBoxLayout(this);
    // The padding counts from the inner edge of the border, so the child sits 2 + 20 = 22 px in.
    const int m = kBorder + kPadding;
    layout->setContentsMargins(m, m, m, m);
    layout->addWidget(child);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

void GradientBorderCard::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF outer = rect();
    QLinearGradient gradient(outer.topLeft(), outer.bottomRight());
    // The colours are spread evenly: three land at 0, 0.5 and 1. A single colour goes to 0, which
    // avoids a division by zero.
    for (qsizetype i = 0; i < m_colors.size(); ++i)
        gradient.setColorAt(m_colors.size() > 1 ? double(i) / double(m_colors.size() - 1) : 0.0, m_colors[i]);
    p.setPen(Qt::NoPen);
    p.setBrush(gradient);
    p.drawRoundedRect(outer, kRadius, kRadius);
    p.setBrush(GalleryTheme::of(this).card);
    // The inner radius shrinks by the border, 20 - 2 = 18, so the rim keeps its width round the
    // corners.
    p.drawRoundedRect(outer.adjusted(kBorder, kBorder, -kBorder, -kBorder), kRadius - kBorder, kRadius - kBorder);
}

} // namespace Gallery

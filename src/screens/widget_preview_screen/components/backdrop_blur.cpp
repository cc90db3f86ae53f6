#include "screens/widget_preview_screen/components/backdrop_blur.h"

#include <QPainter>
#include <QPainterPath>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <vector>

namespace BackdropBlur {

namespace {

constexpr double kBlurPixels = 3.0; // the blur's sigma where it is computed

// Widths of three box blurs whose sequence approximates a Gaussian of sigma.
std::vector<int> boxWidths(double sigma) {
    const double ideal = std::sqrt(12.0 * sigma * sigma / 3 + 1);
    int lower = int(std::floor(ideal));
    if (lower % 2 == 0) --lower;
    const int upper = lower + 2;
    const double m = std::round((12 * sigma * sigma - 3.0 * lower * lower - 12.0 * lower - 9) / (-4.0 * lower - 4));
    std::vector<int> widths;
    for (int i = 0; i < 3; ++i) widths.push_back(i < m ? lower : upper);
    return widths;
}

// One box blur of radius r along rows (or columns), edges clamped, over
// premultiplied ARGB pixels.
void boxPass(QImage &image, int r, bool horizontal) {
    if (r < 1) return;
    const int w = image.width(), h = image.height();
    const int lines = horizontal ? h : w, length = horizontal ? w : h;
    const qsizetype stride = image.bytesPerLine() / 4;
    auto *bits = reinterpret_cast<QRgb *>(image.bits());
    std::vector<QRgb> line(static_cast<size_t>(length));
    const int span = 2 * r + 1;
    for (int l = 0; l < lines; ++l) {
        QRgb *first = horizontal ? bits + l * stride : bits + l;
        const qsizetype step = horizontal ? 1 : stride;
        for (int i = 0; i < length; ++i) line[size_t(i)] = first[i * step];
        const auto at = [&](int i) { return line[size_t(std::clamp(i, 0, length - 1))]; };
        int sums[4] = {0, 0, 0, 0};
        for (int i = -r; i <= r; ++i) {
            const QRgb px = at(i);
            sums[0] += qAlpha(px), sums[1] += qRed(px), sums[2] += qGreen(px), sums[3] += qBlue(px);
        }
        for (int i = 0; i < length; ++i) {
            first[i * step] = qRgba(sums[1] / span, sums[2] / span, sums[3] / span, sums[0] / span);
            const QRgb in = at(i + r + 1), out = at(i - r);
            sums[0] += qAlpha(in) - qAlpha(out), sums[1] += qRed(in) - qRed(out);
            sums[2] += qGreen(in) - qGreen(out), sums[3] += qBlue(in) - qBlue(out);
        }
    }
}

// Renders what lies under `target` into the painter, which is set up in
// target's coordinates: every ancestor's own painting, and at each level the
// siblings stacked below the branch that leads to target.
void renderBehind(QPainter &painter, QWidget *target, const QRect &area) {
    QList<QWidget *> chain;
    for (QWidget *w = target; w && !w->isWindow(); w = w->parentWidget()) chain.prepend(w);
    QWidget *level = chain.isEmpty() ? target : chain.first()->parentWidget();
    const auto render = [&](QWidget *w, QWidget::RenderFlags flags) {
        const QPoint offset = w->mapTo(target->window(), QPoint()) - target->mapTo(target->window(), QPoint());
        const QRect source = area.translated(-offset).intersected(w->rect());
        if (!source.isEmpty()) w->render(&painter, offset + source.topLeft(), QRegion(source), flags);
    };
    for (QWidget *next : chain) {
        render(level, QWidget::DrawWindowBackground);
        for (QObject *child : level->children()) {
            if (child == next) break;
            auto *sibling = qobject_cast<QWidget *>(child);
            if (sibling && sibling->isVisible() && !sibling->isWindow())
                render(sibling, QWidget::DrawWindowBackground | QWidget::DrawChildren);
        }
        level = next;
    }
}

} // namespace

QImage blurred(const QImage &image, double sigma) {
    QImage result = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    for (int width : boxWidths(sigma)) {
        boxPass(result, (width - 1) / 2, true);
        boxPass(result, (width - 1) / 2, false);
    }
    return result;
}

// What lies behind is drawn at a reduced scale, where the blur spans about
// three pixels: the blurred picture has no detail finer than that, so the
// reduction is invisible once it is drawn back at full size, and the cost
// of a frame no longer grows with the screen's pixel ratio.
void paint(QPainter &painter, QWidget *widget, const QPainterPath &clip, double sigma, const QColor &veil) {
    const double scale = std::min(painter.device()->devicePixelRatioF(), kBlurPixels / sigma);
    // A margin of two sigmas brings in what lies just outside the glass.
    const int margin = int(std::ceil(2 * sigma));
    const QRect area = clip.boundingRect().toAlignedRect().adjusted(-margin, -margin, margin, margin);
    QImage backdrop((QSizeF(area.size()) * scale).toSize().expandedTo(QSize(1, 1)),
                    QImage::Format_ARGB32_Premultiplied);
    backdrop.fill(Qt::transparent);
    {
        QPainter grab(&backdrop);
        grab.scale(scale, scale);
        grab.translate(-area.topLeft());
        renderBehind(grab, widget, area);
    }
    QImage blur = blurred(backdrop, sigma * scale);
    if (veil.isValid()) QPainter(&blur).fillRect(blur.rect(), veil);
    painter.save();
    painter.setClipPath(clip, Qt::IntersectClip);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRectF(area), blur);
    painter.restore();
}

} // namespace BackdropBlur

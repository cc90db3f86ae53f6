/*
 * Draws a checkable chip from two sources: the checked state, which sets the width and the label's
 * position at once, and an animated value t, which blends border, fill and check mark. The toggled
 * signal links them by refreshing the size hint and sending t towards 1 or 0.
 */
#include "kit/filter_chip.h"

#include "kit/icons.h"
#include "kit/kit_paint.h"
#include "kit/progress_animator.h"
#include "theme/app_theme.h"
#include "theme/theme_metrics.h"

#include <QPainter>

using namespace ThemeMetrics;

namespace {
constexpr int kHorizontalPadding = 12;
constexpr int kIconGap = 6;
} // namespace

FilterChip::FilterChip(const QString &text, QWidget *parent)
    : QAbstractButton(parent), m_animator(new ProgressAnimator(this, controlAnimationMs)) {
    setText(text);
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAttribute(Qt::WA_Hover);
    // Listening to toggled covers setChecked() as well as clicks.
    connect(this, &QAbstractButton::toggled, this, [this](bool on) {
        updateGeometry();
        m_animator->animateTo(on ? 1.0 : 0.0);
    });
}

QSize FilterChip::sizeHint() const {
    QFont f = font();
    f.setPixelSize(baseFontPixelSize);
    f.setWeight(QFont::Medium);
    const int textWidth = QFontMetrics(f).horizontalAdvance(text());
    // Only a checked chip makes room for the mark: a label 50 wide gives 74 unchecked, and
    // chipIconSize + 6 more when checked.
    const int icon = isChecked() ? chipIconSize + kIconGap : 0;
    return {kHorizontalPadding * 2 + icon + textWidth, chipHeight};
}

void FilterChip::paintEvent(QPaintEvent *) {
    const ThemeColors &c = AppTheme::current().colors;
    const double t = m_animator->value();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (!isEnabled()) p.setOpacity(0.38);

    // Half a pixel of inset centres the 1 pixel border on whole pixels and keeps it inside the
    // widget.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const qreal radius = cornerRadius;
    p.setPen(QPen(KitPaint::withOpacity(c.inputBorder, 1.0 - t), 1));
    p.setBrush(KitPaint::withOpacity(c.chipSelected, t));
    p.drawRoundedRect(box, radius, radius);
    if (underMouse() || isDown()) {
        p.setPen(Qt::NoPen);
        p.setBrush(KitPaint::withOpacity(c.onSurface, isDown() ? 0.12 : 0.06));
        p.drawRoundedRect(box, radius, radius);
    }

    const QColor fg = t > 0.5 ? (c.dark ? c.onSurface : c.primary) : c.onSurface;
    qreal x = kHorizontalPadding;
    // After unchecking, t > 0 keeps the mark drawn until it has faded out.
    if (isChecked() || t > 0) {
        // The check mark fades in as the chip fills.
        const QRectF iconRect(x, (height() - chipIconSize) / 2.0, chipIconSize, chipIconSize);
        // Multiplying keeps the disabled dimming: at t = 0.5 a disabled chip's mark gets 0.38 *
        // 0.5 = 0.19.
        p.setOpacity(p.opacity() * t);
        Icons::paint(p, iconRect, QStringLiteral("check"), fg);
        p.setOpacity(isEnabled() ? 1.0 : 0.38);
        if (isChecked()) x += chipIconSize + kIconGap;
    }
    QFont f = font();
    f.setPixelSize(baseFontPixelSize);
    f.setWeight(QFont::Medium);
    p.setFont(f);
    p.setPen(fg);
    p.drawText(QRectF(x, 0, width() - x - kHorizontalPadding + 1, height()), Qt::AlignVCenter | Qt::AlignLeft, text());
}

/*
 * Draws a header row and moves a body below it in and out, both from one animated value between 0
 * and 1. Mouse, keyboard and assistive presses all end in setExpanded(), which flips the state and
 * starts the animator. Each new value refreshes the size hint; the resize that follows in the
 * parent's layout places the body again and uncovers more or less of it. When the animation ends,
 * the body is shown or hidden for good.
 */
#include "kit/expansion_tile.h"

#include "kit/icons.h"
#include "kit/kit_paint.h"
#include "kit/progress_animator.h"
#include "theme/app_theme.h"
#include "theme/theme_metrics.h"

#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

using namespace ThemeMetrics;

namespace {
constexpr int kHorizontalPadding = 16;
constexpr int kGap = 16;
constexpr int kChevron = 24;
} // namespace

ExpansionTile::ExpansionTile(const QString &title, QWidget *parent)
    : QWidget(parent), m_title(title), m_body(new QWidget(this)), m_bodyLayout(new QVBoxLayout(m_body)),
      m_animator(new ProgressAnimator(this, expansionMs, QEasingCurve::InOutCubic)) {
    m_bodyLayout->setContentsMargins(kHorizontalPadding, spacing / 2, kHorizontalPadding, padding);
    m_bodyLayout->setSpacing(spacing);
    m_body->hide();
    // WA_Hover makes Qt repaint on mouse enter and leave, which the header's highlight relies on.
    setAttribute(Qt::WA_Hover);
    setFocusPolicy(Qt::StrongFocus);
    // With a fixed vertical policy a layout gives the tile exactly its hinted height, so animating
    // the hint animates the tile.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // Hiding waits for the end so the body stays visible while it closes. Reading m_expanded here
    // lets a tile reversed midway settle in its latest state.
    connect(m_animator, &ProgressAnimator::finished, this, [this] {
        m_body->setVisible(m_expanded);
        layoutBody();
    });
    // The tile's height follows the animation and the body's content.
    connect(m_animator, &ProgressAnimator::valueChanged, this, &QWidget::updateGeometry);
    m_body->installEventFilter(this);
}

void ExpansionTile::setTitle(const QString &title) {
    m_title = title;
    update();
}

void ExpansionTile::setSubtitle(const QString &subtitle) {
    m_subtitle = subtitle;
    // The header has one height without a subtitle and another with one, so the size hint can
    // change too.
    updateGeometry();
    update();
}

void ExpansionTile::setLeadingIcon(const QString &name) {
    m_iconName = name;
    update();
}

double ExpansionTile::progress() const { return m_animator->value(); }

void ExpansionTile::setExpanded(bool expanded) {
    // Without a real change there is no animation, no notification and no signal.
    if (expanded == m_expanded) return;
    // Set before animateTo(), because the finished handler reads it to decide on the body's
    // visibility.
    m_expanded = expanded;
    // An opening body must be visible from the first step; a closing one is hidden by the finished
    // handler.
    if (expanded) m_body->show();
    m_animator->animateTo(expanded ? 1.0 : 0.0);
    QAccessible::State changed;
    // The bits name the states that changed, not their new values; the two flip together.
    changed.expanded = changed.collapsed = true;
    notifyStateChanged(this, changed);
    emit expandedChanged(expanded);
}

int ExpansionTile::headerHeight() const { return m_subtitle.isEmpty() ? listTileHeight + 8 : listTileTwoLineHeight; }

QRect ExpansionTile::headerRect() const { return {0, 0, width(), headerHeight()}; }

QSize ExpansionTile::sizeHint() const {
    const QSize body = m_bodyLayout->sizeHint();
    const double t = m_animator->value();
    // Adding 0.5 rounds to the nearest pixel: a body 75 high at t = 0.25 adds int(19.25) = 19. At
    // 0 only the header is left.
    return {qMax(body.width(), 200), headerHeight() + int(body.height() * t + 0.5)};
}

QSize ExpansionTile::minimumSizeHint() const { return {120, sizeHint().height()}; }

void ExpansionTile::resizeEvent(QResizeEvent *event) {
    layoutBody();
    QWidget::resizeEvent(event);
}

// The body keeps its natural height and is clipped by the tile's own height,
// which grows with the animation.
void ExpansionTile::layoutBody() { m_body->setGeometry(0, headerHeight(), width(), m_bodyLayout->sizeHint().height()); }

void ExpansionTile::paintEvent(QPaintEvent *) {
    const ThemeColors &c = AppTheme::current().colors;
    const double t = m_animator->value();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRect header = headerRect();
    // underMouse() is also true over the body, so the cursor is checked against the header as
    // well.
    if ((underMouse() && header.contains(mapFromGlobal(QCursor::pos()))) || m_pressed) {
        p.setPen(Qt::NoPen);
        p.setBrush(KitPaint::withOpacity(c.onSurface, m_pressed ? 0.08 : 0.04));
        p.drawRoundedRect(header, cornerRadius, cornerRadius);
    }
    int left = kHorizontalPadding;
    if (!m_iconName.isEmpty()) {
        Icons::paint(p, QRectF(left, (header.height() - iconSize) / 2.0, iconSize, iconSize), m_iconName, c.secondary);
        left += iconSize + kGap;
    }
    // Text stops 48 pixels (16 + 24 + 8) before the right edge, clear of the chevron; a tile 400
    // wide gives 352. Longer text is elided.
    const int right = width() - kHorizontalPadding - kChevron - kGap / 2;
    QFont titleFont = font();
    titleFont.setPixelSize(baseFontPixelSize + 1);
    titleFont.setWeight(QFont::DemiBold);
    QFont subtitleFont = font();
    subtitleFont.setPixelSize(smallFontPixelSize);
    const QFontMetrics tm(titleFont), sm(subtitleFont);
    const int block = tm.height() + (m_subtitle.isEmpty() ? 0 : 2 + sm.height());
    int y = (header.height() - block) / 2;
    p.setFont(titleFont);
    p.setPen(t > 0.5 ? c.secondary : c.onBackground);
    p.drawText(QRect(left, y, right - left, tm.height()), Qt::AlignLeft | Qt::AlignVCenter,
               tm.elidedText(m_title, Qt::ElideRight, right - left));
    if (!m_subtitle.isEmpty()) {
        p.setFont(subtitleFont);
        p.setPen(c.mutedText);
        p.drawText(QRect(left, y + tm.height() + 2, right - left, sm.height()), Qt::AlignLeft | Qt::AlignVCenter,
                   sm.elidedText(m_subtitle, Qt::ElideRight, right - left));
    }
    // The chevron turns half a turn as the body opens.
    p.save();
    // Moving the origin to the chevron's centre makes it turn on the spot; restore() then keeps
    // the focus ring unrotated.
    p.translate(width() - kHorizontalPadding - kChevron / 2.0, header.height() / 2.0);
    p.rotate(180.0 * t);
    Icons::paint(p, QRectF(-kChevron / 2.0, -kChevron / 2.0, kChevron, kChevron), QStringLiteral("expand_more"),
                 t > 0.5 ? c.secondary : c.mutedText);
    p.restore();
    if (hasFocus()) KitPaint::focusRing(p, QRectF(header), cornerRadius);
}

void ExpansionTile::addAccessibleState(QAccessible::State &state) const {
    state.expandable = true;
    state.expanded = m_expanded;
    state.collapsed = !m_expanded;
}

void ExpansionTile::mousePressEvent(QMouseEvent *event) {
    if (event->button() != Qt::LeftButton || !headerRect().contains(event->position().toPoint()))
        return QWidget::mousePressEvent(event);
    m_pressed = true;
    update();
}

void ExpansionTile::mouseReleaseEvent(QMouseEvent *event) {
    if (!m_pressed) return QWidget::mouseReleaseEvent(event);
    // Cleared wherever the button is let go, but the tile toggles only if that is over the header,
    // so dragging off cancels the click.
    m_pressed = false;
    update();
    if (headerRect().contains(event->position().toPoint())) setExpanded(!m_expanded);
}

bool ExpansionTile::eventFilter(QObject *watched, QEvent *event) {
    // The body's layout asks for this when its content changes. The body is placed by hand, so
    // both the tile's hint and the body's geometry must be renewed.
    if (watched == m_body && event->type() == QEvent::LayoutRequest) {
        updateGeometry();
        layoutBody();
    }
    return QWidget::eventFilter(watched, event);
}

void ExpansionTile::keyPressEvent(QKeyEvent *event) {
    if (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        setExpanded(!m_expanded);
        return;
    }
    QWidget::keyPressEvent(event);
}

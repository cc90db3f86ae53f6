/*
 * Paints a rounded surface behind a vertical layout and can act as a button. The press tracker
 * holds the clickable flag and reports clicks, which the card re-emits; painting and the
 * accessible role and label all ask the tracker, so they change together.
 */
#include "kit/card.h"

#include "kit/kit_paint.h"
#include "kit/press_tracker.h"
#include "theme/app_theme.h"

#include <QPainter>
#include <QVBoxLayout>

using namespace ThemeMetrics;

Card::Card(QWidget *parent) : QWidget(parent), m_body(new QVBoxLayout(this)), m_press(new PressTracker(this)) {
    m_body->setContentsMargins(padding, padding, padding, padding);
    m_body->setSpacing(spacing);
    // Makes Qt repaint on enter and leave, which the hover tint in paintEvent depends on.
    setAttribute(Qt::WA_Hover);
    connect(m_press, &PressTracker::clicked, this, &Card::clicked);
}

void Card::setClickable(bool clickable) { m_press->setEnabled(clickable); }

bool Card::isClickable() const { return m_press->isEnabled(); }

void Card::setRadius(int radius) {
    m_radius = radius;
    update();
}

void Card::setFillRole(ThemeColorRole role) {
    m_fill = role;
    update();
}

void Card::setBorderRole(ThemeColorRole role, double opacity) {
    m_border = role;
    m_borderOpacity = opacity;
    update();
}

QAccessible::Role Card::accessibleRole() const { return isClickable() ? QAccessible::Button : QAccessible::Grouping; }

QString Card::accessibleLabel() const { return isClickable() ? shownTexts(this) : QString(); }

void Card::paintEvent(QPaintEvent *) {
    const ThemeColors &c = AppTheme::current().colors;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset keeps a 1 px border whole: at width 100 the box runs from 0.5 to 99.5
    // and its stroke covers 0 to 100.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    // A null role means no border and must be tested before it is dereferenced.
    p.setPen(m_border ? QPen(KitPaint::withOpacity(c.*m_border, m_borderOpacity), 1) : QPen(Qt::NoPen));
    p.setBrush(c.*m_fill);
    p.drawRoundedRect(box, m_radius, m_radius);
    if (m_press->isEnabled() && (underMouse() || m_press->isPressed())) {
        p.setPen(Qt::NoPen);
        // Press wins over hover, and the tint lies over the fill but under the child widgets,
        // which paint later.
        p.setBrush(KitPaint::withOpacity(c.onSurface, m_press->isPressed() ? 0.10 : 0.05));
        p.drawRoundedRect(box, m_radius, m_radius);
    }
    if (hasFocus()) KitPaint::focusRing(p, box, m_radius);
}

/*
 * Paints one named icon centred in the widget, choosing its colour at each paint so that it
 * follows the current theme.
 */
#include "kit/icon_label.h"

#include "kit/icons.h"
#include "theme/app_theme.h"

#include <QPainter>

IconLabel::IconLabel(const QString &name, int size, ThemeColorRole role, QWidget *parent)
    : QWidget(parent), m_name(name), m_size(size), m_role(role) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void IconLabel::setName(const QString &name) {
    m_name = name;
    update();
}

void IconLabel::setIconSize(int size) {
    m_size = size;
    updateGeometry();
    update();
}

void IconLabel::setColorRole(ThemeColorRole role) {
    m_role = role;
    // An explicit colour wins over the role in paintEvent(), so it must be cleared for the new
    // role to show.
    m_color = QColor();
    update();
}

void IconLabel::setColor(const QColor &color) {
    m_color = color;
    update();
}

QSize IconLabel::sizeHint() const { return {m_size, m_size}; }

void IconLabel::paintEvent(QPaintEvent *) {
    QPainter p(this);
    const ThemeColors &c = AppTheme::current().colors;
    // Disabled comes first, then an explicit colour, then the role.
    const QColor color = !isEnabled() ? c.mutedText : m_color.isValid() ? m_color : c.*m_role;
    const QRectF r((width() - m_size) / 2.0, (height() - m_size) / 2.0, m_size, m_size);
    Icons::paint(p, r, m_name, color);
}

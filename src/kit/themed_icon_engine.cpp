/*
 * Paints and rasterises a glyph through Icons, with both routes taking their colour from
 * colorFor(). Because that reads the current theme on every call, an engine given a role follows a
 * theme change without being rebuilt.
 */
#include "kit/themed_icon_engine.h"

#include "kit/icons.h"
#include "theme/app_theme.h"

#include <QPainter>

ThemedIconEngine::ThemedIconEngine(QString name, ThemeColorRole role) : m_name(std::move(name)), m_role(role) {}

ThemedIconEngine::ThemedIconEngine(QString name, QColor color) : m_name(std::move(name)), m_color(color) {}

// Disabled wins over both kinds of colour, even a fixed one. A null role marks an engine built
// with a fixed colour.
QColor ThemedIconEngine::colorFor(QIcon::Mode mode) const {
    const ThemeColors &c = AppTheme::current().colors;
    if (mode == QIcon::Disabled) return c.mutedText;
    return m_role ? c.*m_role : m_color;
}

void ThemedIconEngine::paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State) {
    Icons::paint(*painter, rect, m_name, colorFor(mode));
}

// QIcon asks for device pixels and sets the pixel ratio itself.
QPixmap ThemedIconEngine::pixmap(const QSize &size, QIcon::Mode mode, QIcon::State) {
    // The glyph gets one side length, the shorter: a request for 32 x 20 passes 20.
    return Icons::pixmap(m_name, qMin(size.width(), size.height()), colorFor(mode));
}

QIconEngine *ThemedIconEngine::clone() const { return new ThemedIconEngine(*this); }

QString ThemedIconEngine::key() const { return QStringLiteral("pendrel-glyph"); }

QString ThemedIconEngine::iconName() { return m_name; }

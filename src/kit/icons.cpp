/*
 * Draws font glyphs by name, straight into a painter, as a cached pixmap or as a QIcon. Both
 * paint() and pixmap() end in filling one outline from IconOutlines, scaled to the wanted size,
 * while icon() leaves the drawing to a ThemedIconEngine that holds the name and the colour or
 * role. Registering the font in family() is a separate path that paint() does not call itself.
 */
#include "kit/icons.h"

#include "kit/icon_outlines.h"
#include "kit/themed_icon_engine.h"

#include <QFontDatabase>
#include <QPainter>
#include <QPixmapCache>

QString Icons::family() {
    static const QString name = [] {
        const int id = QFontDatabase::addApplicationFont(QStringLiteral(":/fonts/MaterialIcons-Regular.ttf"));
        // A failed registration gives id -1, for which the list is empty, so the fixed name below
        // is used.
        const QStringList families = QFontDatabase::applicationFontFamilies(id);
        return families.isEmpty() ? QStringLiteral("Material Icons") : families.first();
    }();
    return name;
}

QFont Icons::font(int pixelSize) {
    QFont f(family());
    f.setPixelSize(qMax(1, pixelSize));
    f.setStyleStrategy(QFont::PreferAntialias);
    return f;
}

void Icons::paint(QPainter &painter, const QRectF &rect, const QString &name, const QColor &color) {
    const int side = qRound(qMin(rect.width(), rect.height()));
    if (side <= 0) return;
    // Outlines are made for a 24 px square around the origin: a side of 18 gives a scale of 0.75,
    // and moving the origin to the rect's centre centres the glyph.
    const qreal scale = qreal(side) / IconOutlines::kSize;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(rect.center());
    painter.scale(scale, scale);
    painter.fillPath(IconOutlines::outline(name), color);
    painter.restore();
}

// Kept in the application's pixmap cache: an icon button asks for its pixmap
// at every paint, and filling the glyph's outline costs more than the rest
// of the button.
QPixmap Icons::pixmap(const QString &name, int size, const QColor &color, qreal devicePixelRatio) {
    // The key holds whatever changes the pixels, alpha and device pixel ratio included; a new
    // input to the drawing has to join it.
    const QString key =
        QStringLiteral("pendrel-icon:%1:%2:%3:%4")
            .arg(name, QString::number(size), QString::number(color.rgba(), 16), QString::number(devicePixelRatio));
    QPixmap pm;
    if (QPixmapCache::find(key, &pm)) return pm;
    // Size 20 at ratio 2 makes a 40 by 40 image that is still painted in 20 by 20 logical units.
    pm = QPixmap(QSize(size, size) * devicePixelRatio);
    pm.setDevicePixelRatio(devicePixelRatio);
    pm.fill(Qt::transparent);
    {
        // The inner block ends the painter before the pixmap is shared with the cache.
        QPainter p(&pm);
        paint(p, QRectF(0, 0, size, size), name, color);
    }
    QPixmapCache::insert(key, pm);
    return pm;
}

QIcon Icons::icon(const QString &name, const QColor &color) { return QIcon(new ThemedIconEngine(name, color)); }

QIcon Icons::icon(const QString &name, ThemeColorRole role) { return QIcon(new ThemedIconEngine(name, role)); }

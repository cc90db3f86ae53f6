/*
 * Paints one named glyph over the whole of a fixed square widget.
 */
#include "screens/widget_preview_screen/components/gallery_icon.h"

#include "kit/icons.h"

#include <QPainter>

namespace Gallery {

GalleryIcon::GalleryIcon(const QString &name, int size, Role role, QWidget *parent)
    : QWidget(parent), m_name(name), m_size(size), m_role(role) {
    setFixedSize(size, size);
}

GalleryIcon::GalleryIcon(const QString &name, int size, const QColor &color, QWidget *parent)
    : QWidget(parent), m_name(name), m_size(size), m_color(color) {
    setFixedSize(size, size);
}

void GalleryIcon::paintEvent(QPaintEvent *) {
    QPainter p(this);
    // The role is null after the fixed colour constructor, which selects m_color; otherwise the
    // theme is asked at each paint, so a changed theme shows on the next one.
    Icons::paint(p, rect(), m_name, m_role ? GalleryTheme::of(this).*m_role : m_color);
}

} // namespace Gallery

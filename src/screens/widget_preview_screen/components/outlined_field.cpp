/*
 * Puts a QLineEdit in a box that paints its own outline and an optional glyph. The line edit holds
 * the text and the focus; the box watches its focus events and repaints to match. relayout turns
 * the padding and the glyph's space into layout margins, and sizeHint adds those margins to the
 * line edit's own size.
 */
#include "screens/widget_preview_screen/components/outlined_field.h"

#include "kit/icons.h"
#include "kit/kit_paint.h"
#include "screens/widget_preview_screen/models/gallery_style.h"
#include "screens/widget_preview_screen/models/gallery_theme.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>

namespace Gallery {

namespace {
constexpr int kIconSize = 20;
constexpr int kIconGap = 12;
} // namespace

OutlinedField::OutlinedField(const QString &prefixIcon, int fontPixelSize, QWidget *parent)
    : QWidget(parent), m_edit(new QLineEdit(this)), m_icon(prefixIcon) {
    GalleryTheme::styleField(m_edit, fontPixelSize);
    m_edit->setFrame(false);
    m_edit->installEventFilter(this);
    // Focus given to the box goes on to the line edit.
    setFocusProxy(m_edit);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    relayout();
}

void OutlinedField::setError(bool error) {
    m_error = error;
    update();
}

void OutlinedField::setPadding(int horizontal, int vertical) {
    m_padH = horizontal;
    m_padV = vertical;
    relayout();
}

void OutlinedField::relayout() {
    // A widget takes no second layout while it has one, so the old one goes first. The line edit
    // is a child of this widget, not of the layout, and survives; on the first call there is
    // nothing to delete.
    delete layout();
    auto *row = new QHBoxLayout(this);
    // With the default padding a glyph moves the text to 16 + 20 + 12 = 48; without one it starts
    // at 16.
    const int left = m_padH + (m_icon.isEmpty() ? 0 : kIconSize + kIconGap);
    row->setContentsMargins(left, m_padV, m_padH, m_padV);
    row->addWidget(m_edit);
    updateGeometry();
}

QSize OutlinedField::sizeHint() const {
    const QSize edit = m_edit->sizeHint();
    const QMargins m = layout()->contentsMargins();
    return {edit.width() + m.left() + m.right(), edit.height() + m.top() + m.bottom()};
}

bool OutlinedField::eventFilter(QObject *watched, QEvent *event) {
    // The event is watched, not consumed, so the line edit still handles it.
    if (watched == m_edit && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) update();
    return QWidget::eventFilter(watched, event);
}

void OutlinedField::paintEvent(QPaintEvent *) {
    const GalleryTheme &theme = GalleryTheme::of(this);
    const bool focused = m_edit->hasFocus();
    // An error outranks focus for the colour, while the width follows focus alone: an invalid
    // field being edited gets a 2 px error outline.
    QColor border = m_error ? theme.error : focused ? theme.primary : KitPaint::withOpacity(theme.outline, 0.2);
    const double width = focused ? 2.0 : 1.0;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(theme.surface);
    p.setPen(QPen(border, width));
    // The pen straddles its path, so half its width keeps the stroke inside the widget.
    const double inset = width / 2;
    p.drawRoundedRect(QRectF(rect()).adjusted(inset, inset, -inset, -inset), GalleryStyle::buttonRadius,
                      GalleryStyle::buttonRadius);
    if (!m_icon.isEmpty())
        Icons::paint(p, QRectF(m_padH, (height() - kIconSize) / 2.0, kIconSize, kIconSize), m_icon, theme.mutedText);
}

} // namespace Gallery

/*
 * Wraps items into rows with one routine, arrange(), which both measures and places.
 * heightForWidth() runs it without touching the items and setGeometry() runs it to move them, so
 * the two agree on where rows break.
 */
#include "kit/flow_layout.h"

#include <QWidget>

FlowLayout::FlowLayout(int spacing, QWidget *parent) : QLayout(parent), m_spacing(spacing) {
    setContentsMargins(0, 0, 0, 0);
}

// The layout owns its items; takeAt() removes each from the list before it is deleted.
FlowLayout::~FlowLayout() {
    while (QLayoutItem *item = takeAt(0)) delete item;
}

void FlowLayout::addItem(QLayoutItem *item) { m_items.append(item); }

QLayoutItem *FlowLayout::takeAt(int index) {
    if (index < 0 || index >= m_items.size()) return nullptr;
    return m_items.takeAt(index);
}

void FlowLayout::insertWidget(int index, QWidget *widget) {
    addChildWidget(widget);
    // The index must lie between 0 and count().
    m_items.insert(index, new QWidgetItem(widget));
    invalidate();
}

int FlowLayout::heightForWidth(int width) const { return arrange(QRect(0, 0, width, 0), false); }

QSize FlowLayout::sizeHint() const {
    int width = 0, height = 0;
    for (const QLayoutItem *item : m_items) {
        width += item->sizeHint().width() + (width ? m_spacing : 0);
        height = qMax(height, item->sizeHint().height());
    }
    return {width, height};
}

QSize FlowLayout::minimumSize() const {
    QSize size;
    for (const QLayoutItem *item : m_items) size = size.expandedTo(item->minimumSize());
    return size;
}

void FlowLayout::setGeometry(const QRect &rect) {
    QLayout::setGeometry(rect);
    arrange(rect, true);
}

// Lines up the items in rows; items in a row are centred vertically.
int FlowLayout::arrange(const QRect &rect, bool apply) const {
    int x = rect.x(), y = rect.y(), lineHeight = 0;
    QList<std::pair<QLayoutItem *, QPoint>> line;
    // A row is placed only once complete, as centring needs its final height: an item 20 high in a
    // row of 30 moves down 5.
    const auto flush = [&] {
        if (apply)
            for (auto &[item, at] : line) {
                const QSize size = item->sizeHint();
                item->setGeometry(QRect(QPoint(at.x(), at.y() + (lineHeight - size.height()) / 2), size));
            }
        line.clear();
    };
    for (QLayoutItem *item : m_items) {
        // Items of hidden widgets are empty and take neither room nor spacing.
        if (item->isEmpty()) continue;
        const QSize size = item->sizeHint();
        // QRect::right() is x + width - 1, hence the + 1: an item ending exactly at the edge still
        // fits. The first test keeps an item wider than the rectangle from leaving an empty row
        // before it.
        if (x > rect.x() && x + size.width() > rect.right() + 1) {
            flush();
            x = rect.x();
            y += lineHeight + m_spacing;
            lineHeight = 0;
        }
        line.append({item, QPoint(x, y)});
        x += size.width() + m_spacing;
        lineHeight = qMax(lineHeight, size.height());
    }
    flush();
    return y + lineHeight - rect.y();
}


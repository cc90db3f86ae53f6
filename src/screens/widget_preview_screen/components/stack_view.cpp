#include "screens/widget_preview_screen/components/stack_view.h"

#include <QEvent>

namespace Gallery {

StackView::StackView(QWidget *parent) : QWidget(parent) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void StackView::add(QWidget *child) {
    child->setParent(this);
    updateGeometry();
}

void StackView::addBackdrop(QWidget *child) {
    m_backdrop = child;
    add(child);
}

int StackView::preferredHeight(const QWidget *child, int width) {
    const int hint = child->hasHeightForWidth() ? child->heightForWidth(width) : child->sizeHint().height();
    return qMax(hint, child->minimumHeight());
}

int StackView::heightOf(const QWidget *child, int width) const {
    if (child == m_backdrop && height() > 0) return height();
    return preferredHeight(child, width);
}

void StackView::place() {
    for (QWidget *child : findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
        child->setGeometry(0, 0, width(), heightOf(child, width()));
}

QSize StackView::sizeHint() const {
    QSize size;
    for (const QWidget *child : findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
        size = size.expandedTo(QSize(child->sizeHint().width(), preferredHeight(child, width())));
    return size;
}

void StackView::resizeEvent(QResizeEvent *event) {
    place();
    QWidget::resizeEvent(event);
}

// A child whose layout changes asks for a new size.
bool StackView::event(QEvent *event) {
    if (event->type() == QEvent::LayoutRequest) {
        updateGeometry();
        place();
    }
    return QWidget::event(event);
}

} // namespace Gallery

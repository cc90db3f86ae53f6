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

int StackView::heightOf(const QWidget *child, int width) {
    return child->hasHeightForWidth() ? child->heightForWidth(width) : child->sizeHint().height();
}

QSize StackView::sizeHint() const {
    QSize size;
    for (const QWidget *child : findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
        size = size.expandedTo(QSize(child->sizeHint().width(), heightOf(child, width())));
    return size;
}

void StackView::resizeEvent(QResizeEvent *event) {
    for (QWidget *child : findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
        child->setGeometry(0, 0, width(), heightOf(child, width()));
    QWidget::resizeEvent(event);
}

// A child whose layout changes asks for a new size.
bool StackView::event(QEvent *event) {
    if (event->type() == QEvent::LayoutRequest) {
        updateGeometry();
        for (QWidget *child : findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
            child->setGeometry(0, 0, width(), heightOf(child, width()));
    }
    return QWidget::event(event);
}

} // namespace Gallery

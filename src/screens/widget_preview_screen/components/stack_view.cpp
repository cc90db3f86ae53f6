/*
 * Sizes and places overlapping children by hand, without a QLayout. heightForWidth() reports the
 * tallest preferred height to the parent's layout, and place() then gives each direct child the
 * full width from the top. Placement runs again on a resize and on a child's layout request.
 */
#include "screens/widget_preview_screen/components/stack_view.h"

#include <QEvent>

namespace Gallery {

StackView::StackView(QWidget *parent) : QWidget(parent) {
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void StackView::add(QWidget *child) {
    child->setParent(this);
    updateGeometry();
}

// One backdrop is remembered, so a later call replaces the earlier one. Add it before the children
// that should lie above it.
void StackView::addBackdrop(QWidget *child) {
    m_backdrop = child;
    add(child);
}

// The explicit minimum also covers a plain QWidget, whose size hint is -1.
int StackView::preferredHeight(const QWidget *child, int width) {
    const int hint = child->hasHeightForWidth() ? child->heightForWidth(width) : child->sizeHint().height();
    return qMax(hint, child->minimumHeight());
}

int StackView::heightOf(const QWidget *child, int width) const {
    // With a backdrop of 100 and another child of 140, the stack is 140 high and the backdrop is
    // stretched to 140.
    if (child == m_backdrop && height() > 0) return height();
    return preferredHeight(child, width);
}

void StackView::place() {
    for (QWidget *child : findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
        child->setGeometry(0, 0, width(), heightOf(child, width()));
}

QSize StackView::sizeHint() const {
    int hint = 0;
    for (const QWidget *child : findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
        hint = qMax(hint, child->sizeHint().width());
    return {hint, heightForWidth(width() > 0 ? width() : hint)};
}

QSize StackView::minimumSizeHint() const {
    int least = 0;
    for (const QWidget *child : findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
        least = qMax(least, child->minimumSizeHint().width());
    return {least, heightForWidth(width() > 0 ? width() : least)};
}

int StackView::heightForWidth(int width) const {
    int height = 0;
    // Uses preferredHeight() rather than heightOf(): counting the backdrop's stretched height
    // would keep the stack from shrinking again.
    for (const QWidget *child : findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
        height = qMax(height, preferredHeight(child, width));
    return height;
}

void StackView::resizeEvent(QResizeEvent *event) {
    place();
    QWidget::resizeEvent(event);
}

// A child whose layout changes asks for a new size.
bool StackView::event(QEvent *event) {
    if (event->type() == QEvent::LayoutRequest) {
        updateGeometry();
        // The new request may leave the stack's own size unchanged, in which case no resize event
        // would place the children.
        place();
    }
    return QWidget::event(event);
}

} // namespace Gallery

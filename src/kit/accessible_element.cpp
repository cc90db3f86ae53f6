/*
 * Hooks each element into Qt's accessibility on construction and supplies the helpers that gather
 * a name from labels and announce a state change.
 */
#include "kit/accessible_element.h"

#include "kit/kit_accessible_widget.h"

#include <QLabel>
#include <QWidget>

AccessibleElement::AccessibleElement() { KitAccessibleWidget::installFactory(); }

QString AccessibleElement::shownTexts(const QWidget *widget) {
    QStringList texts;
    // Visibility is judged relative to widget, so the name is complete even while widget itself is
    // hidden.
    for (const QLabel *label : widget->findChildren<QLabel *>())
        if (label->isVisibleTo(widget) && !label->text().isEmpty()) texts << label->text();
    return texts.join(QStringLiteral(", "));
}

void AccessibleElement::notifyStateChanged(QWidget *widget, QAccessible::State changed) {
    // The bits set in changed say which states changed, not their new values.
    QAccessibleStateChangeEvent event(widget, changed);
    QAccessible::updateAccessibility(&event);
}

/*
 * Presents one painted part of a widget to assistive technology. The part is just an index: text,
 * place and selection are asked of the element at each call, so nothing here goes stale when they
 * change.
 */
#include "kit/kit_accessible_item.h"

#include "kit/accessible_element.h"

KitAccessibleItem::KitAccessibleItem(QWidget *widget, AccessibleElement *element, int index)
    : m_widget(widget), m_element(element), m_index(index) {}

// The guarded pointer turns null when the widget is destroyed. It is tested first, so that the
// plain element pointer is not followed after that.
bool KitAccessibleItem::isValid() const { return m_widget && m_index < m_element->accessibleItemCount(); }

QWindow *KitAccessibleItem::window() const { return m_widget ? m_widget->window()->windowHandle() : nullptr; }

QAccessibleInterface *KitAccessibleItem::parent() const { return QAccessible::queryAccessibleInterface(m_widget); }

QString KitAccessibleItem::text(QAccessible::Text kind) const {
    return kind == QAccessible::Name && isValid() ? m_element->accessibleItemText(m_index) : QString();
}

QRect KitAccessibleItem::rect() const {
    if (!isValid()) return {};
    const QRect local = m_element->accessibleItemRect(m_index);
    // The element answers in widget coordinates, while accessibility clients expect screen ones.
    return QRect(m_widget->mapToGlobal(local.topLeft()), local.size());
}

QAccessible::Role KitAccessibleItem::role() const { return m_element->accessibleItemRole(); }

QAccessible::State KitAccessibleItem::state() const {
    QAccessible::State state;
    if (!isValid()) {
        state.invalid = true;
        return state;
    }
    state.invisible = !m_widget->isVisible();
    state.disabled = !m_widget->isEnabled();
    state.selectable = true;
    state.selected = m_element->isAccessibleItemSelected(m_index);
    // A painted part cannot take keyboard focus itself, so the selected one reports the widget's
    // focus.
    state.focused = state.selected && m_widget->hasFocus();
    return state;
}

void *KitAccessibleItem::interface_cast(QAccessible::InterfaceType type) {
    // The cast picks the action base's own address, which a void pointer could not recover later.
    return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface *>(this) : nullptr;
}

void KitAccessibleItem::doAction(const QString &action) {
    if (action == pressAction() && isValid() && m_widget->isEnabled()) m_element->pressAccessibleItem(m_index);
}

/*
 * Lets assistive technology see custom widgets through what their AccessibleElement reports. Once
 * installFactory() has run, Qt asks elementInterface() for an interface to an object, and it makes
 * one for widgets that have an element. Answers combine Qt's standard widget interface with the
 * element's. Children form one index range in three parts, which childCount(), child() and
 * indexOfChild() must divide alike; the painted items in the last part are made on demand and kept
 * by id.
 */
#include "kit/kit_accessible_widget.h"

#include "kit/accessible_element.h"
#include "kit/kit_accessible_item.h"
#include "kit/press_tracker.h"

#include <QWidget>

namespace {

// The element is the widget itself, or the press tracker that makes a plain
// widget clickable.
QAccessibleInterface *elementInterface(const QString &, QObject *object) {
    auto *widget = qobject_cast<QWidget *>(object);
    // A null result tells Qt that this factory does not handle the object, and it goes on to
    // others.
    if (!widget) return nullptr;
    AccessibleElement *element = dynamic_cast<AccessibleElement *>(object);
    // Direct children only: a deeper search would find the tracker of a clickable descendant and
    // present this widget as pressable.
    if (!element) element = widget->findChild<PressTracker *>(QString(), Qt::FindDirectChildrenOnly);
    return element ? new KitAccessibleWidget(widget, element) : nullptr;
}

} // namespace

KitAccessibleWidget::KitAccessibleWidget(QWidget *widget, AccessibleElement *element)
    : QAccessibleWidget(widget), m_element(element) {}

KitAccessibleWidget::~KitAccessibleWidget() {
    // Registration left the items in Qt's registry, so they are deleted through it, by id.
    for (const QAccessible::Id id : std::as_const(m_items)) QAccessible::deleteAccessibleInterface(id);
}

void KitAccessibleWidget::installFactory() {
    // The static's initialiser runs once; the comma expression turns the void call into a value to
    // store.
    static const bool installed = (QAccessible::installFactory(elementInterface), true);
    Q_UNUSED(installed);
}

QAccessible::Role KitAccessibleWidget::role() const { return m_element->accessibleRole(); }

QString KitAccessibleWidget::text(QAccessible::Text kind) const {
    const QString own = QAccessibleWidget::text(kind);
    switch (kind) {
    case QAccessible::Name: {
        // A name set explicitly on the widget wins, then the element's label, then Qt's own
        // fallback.
        if (!widget()->accessibleName().isEmpty()) return own;
        const QString label = m_element->accessibleLabel();
        return label.isEmpty() ? own : label;
    }
    case QAccessible::Description:
        return own.isEmpty() ? m_element->accessibleDetail() : own;
    case QAccessible::Value: {
        if (m_element->isAccessibleText()) return m_element->accessibleText();
        const QString value = m_element->accessibleValue();
        return value.isEmpty() ? own : value;
    }
    default:
        return own;
    }
}

QAccessible::State KitAccessibleWidget::state() const {
    QAccessible::State state = QAccessibleWidget::state();
    if (m_element->isAccessibleText()) {
        state.readOnly = true;
        state.multiLine = true;
    }
    // Comes last, so that the element can override what Qt and the lines above have set.
    m_element->addAccessibleState(state);
    return state;
}

void *KitAccessibleWidget::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::TextInterface && m_element->isAccessibleText())
        return static_cast<QAccessibleTextInterface *>(this);
    return QAccessibleWidget::interface_cast(type);
}

// Calls the base version by name, because the virtual childCount() already includes the extra
// widgets and the items.
int KitAccessibleWidget::ownChildCount() const { return QAccessibleWidget::childCount(); }

int KitAccessibleWidget::widgetChildCount() const {
    return ownChildCount() + int(m_element->accessibleExtraChildren().size());
}

// With 2 own children, 1 extra widget and 3 items the count is 6: indexes 0 and 1 are own, 2 is
// the extra and 3 to 5 are the items.
int KitAccessibleWidget::childCount() const { return widgetChildCount() + m_element->accessibleItemCount(); }

QAccessibleInterface *KitAccessibleWidget::item(int index) const {
    if (index < 0 || index >= m_element->accessibleItemCount()) return nullptr;
    auto found = m_items.constFind(index);
    // The id is kept instead of a pointer, and Qt's registry resolves it.
    if (found != m_items.constEnd()) return QAccessible::accessibleInterface(*found);
    auto *made = new KitAccessibleItem(widget(), m_element, index);
    // Registering hands the item to Qt's registry; a repeated request for this index then gets the
    // same object.
    m_items.insert(index, QAccessible::registerAccessibleInterface(made));
    return made;
}

QAccessibleInterface *KitAccessibleWidget::child(int index) const {
    const int own = ownChildCount();
    if (index < own) return QAccessibleWidget::child(index);
    const QList<QWidget *> extra = m_element->accessibleExtraChildren();
    if (index - own < extra.size()) return QAccessible::queryAccessibleInterface(extra[index - own]);
    // Subtracting the first two parts gives the item's own index; item() returns null when it is
    // out of range.
    return item(index - widgetChildCount());
}

int KitAccessibleWidget::indexOfChild(const QAccessibleInterface *child) const {
    const int own = QAccessibleWidget::indexOfChild(child);
    if (own >= 0 || !child) return own;
    // Painted items have no QObject, so they match no extra widget and go on to the search below.
    const qsizetype extra = m_element->accessibleExtraChildren().indexOf(child->object());
    if (extra >= 0) return ownChildCount() + int(extra);
    // Looks through the items already made, the only ones a caller can have got from child().
    for (auto it = m_items.constBegin(); it != m_items.constEnd(); ++it)
        if (QAccessible::accessibleInterface(it.value()) == child) return widgetChildCount() + it.key();
    return -1;
}

QStringList KitAccessibleWidget::actionNames() const {
    QStringList names = QAccessibleWidget::actionNames();
    if (m_element->isAccessiblePressable() && widget()->isEnabled()) names.prepend(pressAction());
    return names;
}

void KitAccessibleWidget::doAction(const QString &action) {
    // The conditions are tested again because a client may hold a list of actions from before the
    // widget was disabled.
    if (action == pressAction() && m_element->isAccessiblePressable() && widget()->isEnabled()) {
        m_element->accessiblePress();
        return;
    }
    QAccessibleWidget::doAction(action);
}

void KitAccessibleWidget::selection(int, int *startOffset, int *endOffset) const {
    *startOffset = 0;
    *endOffset = 0;
}

QString KitAccessibleWidget::text(int startOffset, int endOffset) const {
    const QString all = m_element->accessibleText();
    // Both ends are clamped: for 10 characters, (4, -1) gives the last six, and (8, 3) has its end
    // raised to 8 and gives an empty string.
    startOffset = qBound(0, startOffset, int(all.size()));
    endOffset = endOffset < 0 ? int(all.size()) : qBound(startOffset, endOffset, int(all.size()));
    return all.mid(startOffset, endOffset - startOffset);
}

int KitAccessibleWidget::characterCount() const { return int(m_element->accessibleText().size()); }

QString KitAccessibleWidget::attributes(int offset, int *startOffset, int *endOffset) const {
    *startOffset = offset;
    *endOffset = offset;
    // The empty range at offset goes with the empty string: there are no attributes to report.
    return {};
}

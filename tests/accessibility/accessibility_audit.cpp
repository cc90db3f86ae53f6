/*
 * Audits a live widget tree in two ways. One walks the accessibility interfaces from the root and
 * collects reachable nodes whose name or role says too little; the other gives each widget that
 * takes Tab the real focus and compares pictures of it with and without. Both return readable
 * lines, where an empty list means nothing was found, and the second changes the focus and scroll
 * positions as it goes.
 */
#include "accessibility/accessibility_audit.h"

#include <QAccessible>
#include <QApplication>
#include <QImage>
#include <QMetaEnum>
#include <QScrollArea>
#include <QWidget>

namespace {

QString roleName(QAccessible::Role role) {
    return QString::fromLatin1(QMetaEnum::fromType<QAccessible::Role>().valueToKey(role));
}

bool isGeneric(QAccessible::Role role) {
    return role == QAccessible::NoRole || role == QAccessible::Client || role == QAccessible::Pane;
}

bool isClickable(QAccessibleInterface *node) {
    if (QAccessibleActionInterface *actions = node->actionInterface()) {
        const QStringList names = actions->actionNames();
        if (names.contains(QAccessibleActionInterface::pressAction()) ||
            names.contains(QAccessibleActionInterface::toggleAction()))
            return true;
    }
    // The pointing hand counts just where the widget set it itself. Children inherit their
    // parent's cursor, so without the attribute test every label inside a clickable card would
    // count as clickable.
    auto *widget = qobject_cast<QWidget *>(node->object());
    return widget && widget->testAttribute(Qt::WA_SetCursor) && widget->cursor().shape() == Qt::PointingHandCursor;
}

QString describe(QAccessibleInterface *node) {
    const QObject *object = node->object();
    return QStringLiteral("%1 \"%2\" (%3)")
        .arg(roleName(node->role()), node->text(QAccessible::Name),
             object ? QString::fromLatin1(object->metaObject()->className()) : QStringLiteral("?"));
}

template <typename Visit>
void walk(QAccessibleInterface *node, const QString &path, int depth, const Visit &visit) {
    // An invisible node ends the walk for its whole subtree, and the depth limit stops the
    // recursion should the tree lead back into itself.
    if (!node || !node->isValid() || node->state().invisible || depth > 60) return;
    visit(node, path);
    const QString here = path.isEmpty() ? describe(node) : path + QStringLiteral(" > ") + describe(node);
    for (int i = 0; i < node->childCount(); ++i) walk(node->child(i), here, depth + 1, visit);
}

// What the user sees of the widget, a few pixels around it included: a
// focus ring may be drawn just outside it, by it or by its parent.
QImage look(QWidget *widget) {
    constexpr int margin = 5;
    QWidget *window = widget->window();
    // A widget of 100 x 30 gives an area of 110 x 40, in window coordinates. At the window's edge
    // the margin is cut off by the intersection below.
    const QRect area(widget->mapTo(window, QPoint(-margin, -margin)), widget->size() + QSize(2 * margin, 2 * margin));
    return window->grab(area.intersected(window->rect())).toImage();
}

} // namespace

QStringList AccessibilityAudit::unnamedControls(QWidget *root) {
    QStringList problems;
    walk(QAccessible::queryAccessibleInterface(root), QString(), 0,
         [&](QAccessibleInterface *node, const QString &path) {
             // Nodes that can be neither focused nor clicked, such as plain labels, may lack a
             // name or role.
             if (!node->state().focusable && !isClickable(node)) return;
             QStringList faults;
             if (node->text(QAccessible::Name).trimmed().isEmpty()) faults << QStringLiteral("no name");
             if (isGeneric(node->role())) faults << QStringLiteral("a generic role");
             if (!faults.isEmpty())
                 problems << QStringLiteral("%1 has %2, under %3")
                                 .arg(describe(node), faults.join(QStringLiteral(" and ")), path);
         });
    return problems;
}

QStringList AccessibilityAudit::invisibleFocus(QWidget *root) {
    QStringList problems;
    QList<QWidget *> chain = root->findChildren<QWidget *>();
    for (QWidget *widget : chain) {
        // Skips what Tab would not stop at, widgets that hand their focus to a proxy, and empty
        // ones that have nothing to show.
        if (!(widget->focusPolicy() & Qt::TabFocus) || !widget->isVisible() || !widget->isEnabled() ||
            widget->focusProxy() || widget->size().isEmpty())
            continue;
        widget->setFocus(Qt::TabFocusReason);
        // As Tab would, the scroll areas around it bring it into view.
        for (QWidget *outer = widget->parentWidget(); outer; outer = outer->parentWidget())
            if (auto *area = qobject_cast<QScrollArea *>(outer)) area->ensureWidgetVisible(widget);
        // Lets the focus change and the scrolling take effect before the picture is taken.
        QApplication::processEvents();
        if (!widget->hasFocus()) {
            problems << describe(QAccessible::queryAccessibleInterface(widget)) +
                            QStringLiteral(" does not take the focus");
            continue;
        }
        const QImage focused = look(widget);
        widget->clearFocus();
        QApplication::processEvents();
        // Any differing pixel in the area counts as a visible focus.
        if (focused == look(widget))
            problems << describe(QAccessible::queryAccessibleInterface(widget)) + QStringLiteral(" shows no focus");
    }
    return problems;
}

#pragma once

#include <QAccessibleInterface>
#include <QPointer>
#include <QWidget>

class AccessibleElement;

// One painted part of an AccessibleElement (a tab of a tab bar) as an
// accessible child of the element's widget: its role, name, place and
// selection come from the element, and its press action selects it. Made and
// owned by the widget's KitAccessibleWidget; invalid once the widget is gone
// or has fewer parts.
class KitAccessibleItem : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    KitAccessibleItem(QWidget *widget, AccessibleElement *element, int index);

    bool isValid() const override;
    QObject *object() const override { return nullptr; }
    QWindow *window() const override;
    QAccessibleInterface *parent() const override;
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text kind) const override;
    void setText(QAccessible::Text, const QString &) override {}
    QRect rect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    void *interface_cast(QAccessible::InterfaceType type) override;

    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString &action) override;
    QStringList keyBindingsForAction(const QString &) const override { return {}; }

private:
    QPointer<QWidget> m_widget;
    AccessibleElement *m_element;
    int m_index;
};

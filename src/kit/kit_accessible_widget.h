#pragma once

#include <QAccessibleWidget>

class AccessibleElement;

// The accessible interface of a widget that is an AccessibleElement: Qt's
// widget interface (geometry, focus, visibility, children) with the role,
// name, state, actions and text the element gives. Read-only text elements
// also answer through the text interface. Its children are the widget's,
// then the element's extra widgets, then its painted items.
class KitAccessibleWidget : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    KitAccessibleWidget(QWidget *widget, AccessibleElement *element);
    ~KitAccessibleWidget() override;

    // Registers the factory with Qt, once; later calls do nothing.
    static void installFactory();

    QAccessible::Role role() const override;
    QString text(QAccessible::Text kind) const override;
    QAccessible::State state() const override;
    void *interface_cast(QAccessible::InterfaceType type) override;

    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;

    QStringList actionNames() const override;
    void doAction(const QString &action) override;

    // The text interface, over the element's whole text; no selection or
    // cursor of its own.
    void selection(int selectionIndex, int *startOffset, int *endOffset) const override;
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QString text(int startOffset, int endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint &) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int offset, int *startOffset, int *endOffset) const override;

private:
    int ownChildCount() const;
    int widgetChildCount() const;
    QAccessibleInterface *item(int index) const;

    AccessibleElement *m_element;
    // The items' interfaces, made on first use and registered with Qt.
    mutable QHash<int, QAccessible::Id> m_items;
};

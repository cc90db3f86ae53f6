#pragma once

#include <QAccessible>
#include <QList>
#include <QString>

class QWidget;

// What a widget that paints itself tells assistive technology (screen
// readers, switch access) about itself, where Qt cannot know it: its role,
// the name it shows, its state, its actions, its text. A widget inherits
// this beside QWidget; KitAccessibleWidget turns it into the widget's
// accessible interface. The widget's accessibleName and accessibleDescription,
// when set, come before what is given here.
class AccessibleElement {
public:
    virtual QAccessible::Role accessibleRole() const = 0;
    // The name when the widget has no accessible name of its own.
    virtual QString accessibleLabel() const { return {}; }
    // The description when the widget has no accessible description of its own.
    virtual QString accessibleDetail() const { return {}; }
    // The value, for an element that has one (the current tab of a row).
    virtual QString accessibleValue() const { return {}; }
    // Adds to the state Qt derives from the widget (focus, visibility, ...).
    virtual void addAccessibleState(QAccessible::State &) const {}
    // Whether the element offers the press action, and what it does.
    virtual bool isAccessiblePressable() const { return false; }
    virtual void accessiblePress() {}
    // An element that is read-only text (a log, a code view) gives its whole
    // text here and is read through the text interface.
    virtual bool isAccessibleText() const { return false; }
    virtual QString accessibleText() const { return {}; }
    // Widgets shown inside the element that are not its children in the
    // widget tree (content drawn through a graphics view).
    virtual QList<QWidget *> accessibleExtraChildren() const { return {}; }
    // Parts the element paints that are not widgets (the tabs of a tab bar),
    // read as its children: how many, and each one's role, name, place (in
    // the element's coordinates) and selection. Pressing one selects it.
    virtual int accessibleItemCount() const { return 0; }
    virtual QAccessible::Role accessibleItemRole() const { return QAccessible::PageTab; }
    virtual QString accessibleItemText(int) const { return {}; }
    virtual QRect accessibleItemRect(int) const { return {}; }
    virtual bool isAccessibleItemSelected(int) const { return false; }
    virtual void pressAccessibleItem(int) {}

protected:
    // Makes sure Qt asks KitAccessibleWidget for the interfaces of elements.
    AccessibleElement();
    ~AccessibleElement() = default;
    AccessibleElement(const AccessibleElement &) = default;
    AccessibleElement &operator=(const AccessibleElement &) = default;

    // Tells assistive technology that a state of the element changed.
    static void notifyStateChanged(QWidget *widget, QAccessible::State changed);
    // The texts of the labels shown inside widget, joined with ", ": the name
    // of a clickable surface that shows its words in labels.
    static QString shownTexts(const QWidget *widget);
};

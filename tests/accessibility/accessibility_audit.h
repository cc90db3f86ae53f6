#pragma once

#include <QStringList>

class QWidget;

// What a screen reader and a keyboard user meet under a widget, checked the
// way they meet it: through Qt's accessibility interfaces and the focus.
class AccessibilityAudit {
public:
    // Every control a user can reach (focusable, or offering a press or
    // toggle action, or showing the pointing hand) that has no accessible
    // name or only a generic role (client, pane, none); one line each, with
    // the path of roles and names that leads to it.
    static QStringList unnamedControls(QWidget *root);
    // Every widget in the Tab chain under root that looks the same with and
    // without the keyboard focus. root's window must be the active window.
    static QStringList invisibleFocus(QWidget *root);
};

#pragma once

#include "theme/theme_colors.h"

#include <QString>
#include <QVariant>

#include <functional>

class QFrame;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QToolButton;
class QWidget;

// Factories for the plain Qt widgets that the generated style sheet styles
// through dynamic properties: buttons by "kind", labels by "role".
namespace Kit {

enum class ButtonKind { Raised, Primary, Outlined, Text, Danger, DangerText };
enum class TextRole { Body, Title, Heading, Muted, Small, Error, Strong, Display };
// A colour for a label of any role.
enum class TextTone { Default, Error, Success, Secondary };

// The "kind" property value of a button kind, e.g. "primary".
const char *kindName(ButtonKind kind);
// The theme role of a button kind's label (and so of its icon).
ThemeColorRole foregroundRole(ButtonKind kind);

// A push button of that kind, with an optional Material Icons glyph before
// the label whose colour follows the kind and the theme.
QPushButton *button(const QString &text, ButtonKind kind, const QString &iconName = {}, QWidget *parent = nullptr);
// Re-styles an existing button (kind property, icon colour, re-polish).
void setButtonKind(QPushButton *button, ButtonKind kind, const QString &iconName = {});

// A round, borderless glyph button (a header's theme switch, a close cross,
// a copy button), tinted on hover by the style sheet.
QToolButton *iconButton(const QString &iconName, const QString &toolTip,
                        ThemeColorRole role = &ThemeColors::onBackground, QWidget *parent = nullptr);

QLabel *label(const QString &text, TextRole role = TextRole::Body, QWidget *parent = nullptr);
void setTextRole(QLabel *label, TextRole role);
void setTextTone(QLabel *label, TextTone tone);

// Sets a property the style sheet selects on ("invalid", "role", ...) and
// re-styles the widget if it is already styled.
void setStyleProperty(QWidget *widget, const char *name, const QVariant &value);

// A one-pixel horizontal line in the divider colour.
QFrame *divider(QWidget *parent = nullptr);

// A box that holds `content` in its middle (a spinner, a message).
QWidget *centred(QWidget *content);

// The bar across the top of a screen reached from another: a Back button
// that calls `back` while `context` lives, then `title`.
QHBoxLayout *backBar(QWidget *title, const QObject *context, std::function<void()> back);

} // namespace Kit

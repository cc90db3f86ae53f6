/*
 * Builds plain Qt widgets and marks them with dynamic properties, which the application's style
 * sheet selects on. A factory creates the widget and passes it to the matching setter, which
 * stores the property and then has repolish() apply the style again. The setters also work on
 * widgets already on screen. Icon colours do not come from the style sheet: foregroundRole() picks
 * a theme role for the kind, and the icon reads it.
 */
#include "kit/kit.h"

#include "kit/icons.h"
#include "theme/theme_metrics.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace Kit {

namespace {

// A widget not yet polished takes its properties into account when it is
// first shown; polishing it now would only be done twice.
void repolish(QWidget *widget) {
    if (!widget->testAttribute(Qt::WA_WState_Polished)) return;
    // Qt does not evaluate property selectors again when a dynamic property changes, so the style
    // is taken off and put back to make the new value count.
    widget->style()->unpolish(widget);
    widget->style()->polish(widget);
    widget->update();
}

} // namespace

// The strings are the values the style sheet matches, so a renamed one has to change there too.
const char *kindName(ButtonKind kind) {
    switch (kind) {
    case ButtonKind::Raised:
        return "raised";
    case ButtonKind::Primary:
        return "primary";
    case ButtonKind::Outlined:
        return "outlined";
    case ButtonKind::Text:
        return "text";
    case ButtonKind::Danger:
        return "danger";
    case ButtonKind::DangerText:
        return "dangerText";
    }
    // Reached only by a value outside the enumerators, since each of them has a case.
    return "raised";
}

ThemeColorRole foregroundRole(ButtonKind kind) {
    switch (kind) {
    case ButtonKind::Raised:
        return &ThemeColors::raisedButtonForeground;
    case ButtonKind::Primary:
        return &ThemeColors::onPrimary;
    case ButtonKind::Outlined:
        return &ThemeColors::outlinedButtonForeground;
    case ButtonKind::Text:
        return &ThemeColors::secondary;
    case ButtonKind::Danger:
        return &ThemeColors::onError;
    case ButtonKind::DangerText:
        return &ThemeColors::error;
    }
    return &ThemeColors::onBackground;
}

QPushButton *button(const QString &text, ButtonKind kind, const QString &iconName, QWidget *parent) {
    auto *b = new QPushButton(text, parent);
    b->setCursor(Qt::PointingHandCursor);
    setButtonKind(b, kind, iconName);
    return b;
}

// An empty iconName leaves the button's present icon untouched; a given one is rebuilt, because
// its colour role depends on the kind.
void setButtonKind(QPushButton *button, ButtonKind kind, const QString &iconName) {
    button->setProperty("kind", QString::fromLatin1(kindName(kind)));
    if (!iconName.isEmpty()) {
        button->setIcon(Icons::icon(iconName, foregroundRole(kind)));
        button->setIconSize(QSize(ThemeMetrics::buttonIconSize, ThemeMetrics::buttonIconSize));
    }
    repolish(button);
}

QToolButton *iconButton(const QString &iconName, const QString &toolTip, ThemeColorRole role, QWidget *parent) {
    auto *b = new QToolButton(parent);
    b->setIcon(Icons::icon(iconName, role));
    b->setIconSize(QSize(ThemeMetrics::iconSize + 2, ThemeMetrics::iconSize + 2));
    b->setToolTip(toolTip);
    b->setAccessibleName(toolTip); // the only words an icon-only button has
    b->setCursor(Qt::PointingHandCursor);
    b->setAutoRaise(true);
    return b;
}

QLabel *label(const QString &text, TextRole role, QWidget *parent) {
    auto *l = new QLabel(text, parent);
    setTextRole(l, role);
    return l;
}

void setTextRole(QLabel *label, TextRole role) {
    // Indexed by the enum's value, so the order must follow TextRole: Heading is 2 and gives
    // "heading". A new role needs its entry at the same position.
    static const char *const names[] = {"", "title", "heading", "muted", "small", "error", "strong", "display"};
    setStyleProperty(label, "role", QString::fromLatin1(names[int(role)]));
}

void setTextTone(QLabel *label, TextTone tone) {
    // The same pairing with TextTone: Success is 2 and gives "success". The tone is a property
    // apart from the role, so a label can carry both.
    static const char *const names[] = {"", "error", "success", "secondary"};
    setStyleProperty(label, "tone", QString::fromLatin1(names[int(tone)]));
}

void setStyleProperty(QWidget *widget, const char *name, const QVariant &value) {
    // The property has to be stored first, as polishing reads it.
    widget->setProperty(name, value);
    repolish(widget);
}

QFrame *divider(QWidget *parent) {
    auto *line = new QFrame(parent);
    line->setProperty("role", QStringLiteral("divider"));
    line->setFixedHeight(1);
    line->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    return line;
}

QWidget *centred(QWidget *content) {
    // The box has no parent yet, so the caller must place it or own it; the layout makes content a
    // child of the box.
    auto *box = new QWidget;
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(content, 0, Qt::AlignCenter);
    return box;
}

QHBoxLayout *backBar(QWidget *title, const QObject *context, std::function<void()> back) {
    auto *bar = new QHBoxLayout;
    bar->setContentsMargins(ThemeMetrics::padding, 14, ThemeMetrics::padding, 14);
    bar->setSpacing(ThemeMetrics::spacing);
    QToolButton *button = iconButton(QStringLiteral("arrow_back"), QStringLiteral("Back"));
    // Qt drops the connection when context is destroyed, so back may use it without a check of its
    // own.
    QObject::connect(button, &QToolButton::clicked, context, std::move(back));
    bar->addWidget(button);
    bar->addWidget(title);
    bar->addStretch();
    return bar;
}

} // namespace Kit

#pragma once

#include "kit/accessible_element.h"
#include "theme/theme_colors.h"

#include <QPointer>
#include <QWidget>

// A small rounded label such as "Pre-Beta", "Coming Soon" or "Demo". Use it
// in a layout, or float it at another widget's top-right corner with attachTo.
// Assistive technology reads it as a static text.
class Badge : public QWidget, public AccessibleElement {
    Q_OBJECT
public:
    explicit Badge(const QString &text, QWidget *parent = nullptr);

    QString text() const { return m_text; }
    void setText(const QString &text);
    void setColorRoles(ThemeColorRole background, ThemeColorRole foreground);

    // Reparents the badge to target's parent and keeps it just past target's
    // top-right corner (overlapping it a little) as target moves, resizes,
    // shows and hides. Make room above and right of target for it, and give a
    // label a fixed size so its corner is its text's. Call once.
    void attachTo(QWidget *target);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

    QAccessible::Role accessibleRole() const override { return QAccessible::StaticText; }
    QString accessibleLabel() const override { return m_text; }

protected:
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QFont badgeFont() const;
    void follow();

    QString m_text;
    ThemeColorRole m_background = &ThemeColors::badgeBackground;
    ThemeColorRole m_foreground = &ThemeColors::badgeForeground;
    QPointer<QWidget> m_target;
};

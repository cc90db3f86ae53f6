#pragma once

#include "kit/accessible_element.h"

#include <QPointer>
#include <QWidget>

class PressTracker;

// A Material list row: an optional leading glyph, a title, an optional
// subtitle and an optional trailing widget (a badge, a switch, a button).
// Selected: a primary tint behind it, glyph and title in the secondary colour,
// title bold; otherwise a muted glyph and a title of normal weight. Clickable
// tiles tint on hover and emit clicked() on a left-button release inside.
// Title and subtitle are cut with an ellipsis to one line each. Clickable
// tiles also take the keyboard focus and click on Space or Enter.
// Assistive technology sees a clickable tile as a button, any other as a
// list item, named by the title; a trailing button without words or a name
// of its own (a switch) is named by the title too.
class ListTile : public QWidget, public AccessibleElement {
    Q_OBJECT
public:
    explicit ListTile(const QString &title, QWidget *parent = nullptr);
    ListTile(const QString &iconName, const QString &title, const QString &subtitle = {}, QWidget *parent = nullptr);

    QString title() const { return m_title; }
    QString subtitle() const { return m_subtitle; }
    void setTitle(const QString &title);
    void setSubtitle(const QString &subtitle);
    void setLeadingIcon(const QString &name);
    // Takes ownership; replaces (and deletes) any previous trailing widget.
    void setTrailing(QWidget *widget);
    QWidget *trailing() const { return m_trailing; }

    bool isSelected() const { return m_selected; }
    void setSelected(bool selected);
    void setClickable(bool clickable);
    bool isClickable() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    QAccessible::Role accessibleRole() const override;
    QString accessibleLabel() const override { return m_title; }
    QString accessibleDetail() const override { return m_subtitle; }
    void addAccessibleState(QAccessible::State &state) const override;
    bool isAccessiblePressable() const override { return isClickable(); }
    void accessiblePress() override { emit clicked(); }

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QFont titleFont() const;
    QFont subtitleFont() const;
    int textLeft() const;
    int textRight() const;
    void placeTrailing();

    QString m_iconName;
    QString m_title;
    QString m_subtitle;
    QPointer<QWidget> m_trailing;
    PressTracker *m_press;
    bool m_selected = false;
};

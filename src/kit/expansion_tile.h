#pragma once

#include "kit/accessible_element.h"

#include <QWidget>

class ProgressAnimator;
class QVBoxLayout;

// A header row (optional glyph, title, optional subtitle, a chevron) above a
// body that opens and closes with an animation when the header is clicked
// (or Space/Enter pressed while it has focus). The chevron turns half a turn
// as the body opens. A closed body is hidden, so its fields take no focus.
// Assistive technology sees an expandable button named by the title.
class ExpansionTile : public QWidget, public AccessibleElement {
    Q_OBJECT
public:
    explicit ExpansionTile(const QString &title, QWidget *parent = nullptr);

    void setTitle(const QString &title);
    void setSubtitle(const QString &subtitle);
    void setLeadingIcon(const QString &name);
    QString title() const { return m_title; }

    // The layout of the collapsible body; add the content here.
    QVBoxLayout *body() const { return m_bodyLayout; }

    bool isExpanded() const { return m_expanded; }
    // Animated when the tile is visible, at once otherwise. Emits
    // expandedChanged when the state changes.
    void setExpanded(bool expanded);
    // 0 closed, 1 open, in between while moving.
    double progress() const;

    QAccessible::Role accessibleRole() const override { return QAccessible::Button; }
    QString accessibleLabel() const override { return m_title; }
    QString accessibleDetail() const override { return m_subtitle; }
    void addAccessibleState(QAccessible::State &state) const override;
    bool isAccessiblePressable() const override { return true; }
    void accessiblePress() override { setExpanded(!m_expanded); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void expandedChanged(bool expanded);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    int headerHeight() const;
    QRect headerRect() const;
    void layoutBody();

    QString m_title;
    QString m_subtitle;
    QString m_iconName;
    QWidget *m_body;
    QVBoxLayout *m_bodyLayout;
    ProgressAnimator *m_animator;
    bool m_expanded = false;
    bool m_pressed = false;
};

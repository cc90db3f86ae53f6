#pragma once

#include "kit/accessible_element.h"

#include <QStringList>
#include <QWidget>

// A row of equal tabs: the current one has a bold label in the secondary
// colour over a bar of that colour, the others a muted label of normal
// weight. A click on a tab emits tabClicked, also for the current tab; the
// owner decides whether it becomes current. With the keyboard focus (shown
// by a tint behind the current tab), Left and Right ask for the neighbour
// tab the same way. Assistive technology sees a page tab list (named by its
// labels unless it has an accessible name) whose value is the current tab,
// with a page tab per label, the current one selected; pressing one is a click.
class UnderlineTabBar : public QWidget, public AccessibleElement {
    Q_OBJECT
public:
    explicit UnderlineTabBar(QStringList labels, QWidget *parent = nullptr);

    const QStringList &labels() const { return m_labels; }
    int currentIndex() const { return m_current; }
    void setCurrentIndex(int index);
    // The rectangle of tab `index`, for clicks in tests.
    QRect tabRect(int index) const;

    QSize sizeHint() const override;

    QAccessible::Role accessibleRole() const override { return QAccessible::PageTabList; }
    QString accessibleLabel() const override { return m_labels.join(QStringLiteral(", ")); }
    QString accessibleValue() const override { return m_labels.value(m_current); }
    int accessibleItemCount() const override { return int(m_labels.size()); }
    QString accessibleItemText(int index) const override { return m_labels.value(index); }
    QRect accessibleItemRect(int index) const override { return tabRect(index); }
    bool isAccessibleItemSelected(int index) const override { return index == m_current; }
    void pressAccessibleItem(int index) override { emit tabClicked(index); }

signals:
    void tabClicked(int index);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QStringList m_labels;
    int m_current = 0;
};

#pragma once

#include <QStringList>
#include <QWidget>

// A row of equal tabs: the current one has a bold label in the secondary
// colour over a bar of that colour, the others a muted label of normal
// weight. A click on a tab emits tabClicked, also for the current tab; the
// owner decides whether it becomes current.
class UnderlineTabBar : public QWidget {
    Q_OBJECT
public:
    explicit UnderlineTabBar(QStringList labels, QWidget *parent = nullptr);

    const QStringList &labels() const { return m_labels; }
    int currentIndex() const { return m_current; }
    void setCurrentIndex(int index);
    // The rectangle of tab `index`, for clicks in tests.
    QRect tabRect(int index) const;

    QSize sizeHint() const override;

signals:
    void tabClicked(int index);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QStringList m_labels;
    int m_current = 0;
};

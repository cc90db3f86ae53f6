#pragma once

#include <QAbstractButton>
#include <QList>
#include <QWidget>

class ProgressAnimator;

namespace Gallery {

class ExpandableTileHeader;

// A list row that opens to show its children: a press on the header flips
// the expanded flag, the chevron turns half a turn and the children's box
// grows to its natural height, both over 200 ms without a curve. The flag is
// kept in the surrounding view's page storage, so a rebuilt tile in the same
// place opens as it was left.
class ExpandableListTile : public QWidget {
    Q_OBJECT
public:
    ExpandableListTile(const QString &title, const QString &subtitle, const QString &icon,
                       const QList<QWidget *> &children, QWidget *parent = nullptr);

    bool isExpanded() const { return m_expanded; }
    // 0 closed .. 1 open: the children's height factor; the chevron turns
    // half of it.
    double progress() const;
    ExpandableTileHeader *header() const { return m_header; }
    ProgressAnimator *animator() const { return m_animator; }

    void toggle();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void place();

    ExpandableTileHeader *m_header;
    QWidget *m_body;
    ProgressAnimator *m_animator;
    bool m_expanded = false;
    bool m_restored = false;
};

} // namespace Gallery

/*
 * Opens and closes a box of child widgets under a clickable header. toggle flips the flag, starts
 * the animator and stores the flag; each animator step changes the size hint, places the parts and
 * repaints the header. The first show restores a stored flag. Header, body and sizeHint all read
 * the one progress value, which keeps them in step.
 */
#include "screens/widget_preview_screen/components/expandable_list_tile.h"

#include "kit/progress_animator.h"
#include "screens/widget_preview_screen/components/expandable_tile_header.h"
#include "screens/widget_preview_screen/components/page_storage.h"
#include "screens/widget_preview_screen/models/gallery_style.h"

#include <QVBoxLayout>
#include <cmath>

namespace Gallery {

ExpandableListTile::ExpandableListTile(const QString &title, const QString &subtitle, const QString &icon,
                                       const QList<QWidget *> &children, QWidget *parent)
    : QWidget(parent), m_body(new QWidget(this)),
      m_animator(new ProgressAnimator(this, GalleryStyle::expandMs, QEasingCurve::Linear)) {
    // The header counts in whole turns, so full progress of 1 becomes 0.5, or 180 degrees.
    m_header = new ExpandableTileHeader(
        title, subtitle, icon, [this] { return progress() / 2; }, this);
    auto *column = new QVBoxLayout(m_body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    for (QWidget *child : children) column->addWidget(child);
    connect(m_header, &QAbstractButton::clicked, this, &ExpandableListTile::toggle);
    connect(m_animator, &ProgressAnimator::valueChanged, this, [this] {
        // Tells the parent layout that the hint has changed; without it the tile would keep its
        // old height.
        updateGeometry();
        place();
        m_header->update();
    });
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

double ExpandableListTile::progress() const { return m_animator->value(); }

void ExpandableListTile::toggle() {
    m_expanded = !m_expanded;
    m_animator->animateTo(m_expanded ? 1.0 : 0.0);
    // Without a surrounding storage the flag lives only as long as this tile.
    if (PageStorage *storage = PageStorage::of(this)) storage->write(this, m_expanded);
}

// The flag is read once the tile has found its place in the view.
void ExpandableListTile::showEvent(QShowEvent *event) {
    // Read on the first show only, so hiding and showing the tile again keeps its current state.
    if (!m_restored) {
        m_restored = true;
        const PageStorage *storage = PageStorage::of(this);
        if (storage && storage->read(this).toBool()) {
            m_expanded = true;
            // No animation here: the tile is already open when it first appears.
            m_animator->jumpTo(1.0);
        }
    }
    QWidget::showEvent(event);
}

QSize ExpandableListTile::sizeHint() const {
    const QSize header = m_header->sizeHint();
    // A body 200 px high at progress 0.25 adds 50 px below the header.
    const int body = int(std::lround(m_body->sizeHint().height() * progress()));
    return {qMax(header.width(), m_body->sizeHint().width()), header.height() + body};
}

void ExpandableListTile::resizeEvent(QResizeEvent *event) {
    place();
    QWidget::resizeEvent(event);
}

// The children keep their natural height; the tile's own height clips them.
void ExpandableListTile::place() {
    const int header = m_header->sizeHint().height();
    m_header->setGeometry(0, 0, width(), header);
    m_body->setGeometry(0, header, width(), m_body->sizeHint().height());
    // Hidden when fully closed, so the children cannot take keyboard focus.
    m_body->setVisible(progress() > 0);
}

} // namespace Gallery

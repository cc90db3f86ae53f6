/*
 * Places tiles by hand, without a QLayout. shapeFor derives columns and tile size from a width,
 * and both the height calculation and the placing use it, so they agree.
 */
#include "screens/project_details/sections/firebase_config/tile_grid.h"

#include "theme/theme_metrics.h"

#include <cmath>

namespace {

constexpr int kGap = ThemeMetrics::padding;

} // namespace

TileGrid::TileGrid(int maxTileWidth, double aspect, QWidget *parent)
    : QWidget(parent), m_maxTileWidth(maxTileWidth), m_aspect(aspect) {
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void TileGrid::addTile(QWidget *tile) {
    tile->setParent(this);
    m_tiles << tile;
    tile->show();
    // A new tile can start a row, so the parent layout must ask for the height again.
    updateGeometry();
    place();
}

TileGrid::Shape TileGrid::shapeFor(int width) const {
    // Each column counts with one gap, hence the extra gap on the width. With a gap of 16, width
    // 1000 and maximum 400: 1016 / 416 rounds up to 3 columns of 322.
    const int columns = std::max(1, int(std::ceil(double(width + kGap) / (m_maxTileWidth + kGap))));
    const int tileWidth = std::max(1, (width - (columns - 1) * kGap) / columns);
    return {columns, tileWidth, int(tileWidth / m_aspect)};
}

int TileGrid::heightForWidth(int width) const {
    if (m_tiles.isEmpty()) return 0;
    const Shape shape = shapeFor(width);
    // Rounds up: 4 tiles in 3 columns need 2 rows.
    const int rows = int((m_tiles.size() + shape.columns - 1) / shape.columns);
    return rows * shape.tileHeight + (rows - 1) * kGap;
}

QSize TileGrid::sizeHint() const { return QSize(m_maxTileWidth, heightForWidth(m_maxTileWidth)); }

void TileGrid::resizeEvent(QResizeEvent *) { place(); }

void TileGrid::place() {
    const Shape shape = shapeFor(width());
    for (int i = 0; i < m_tiles.size(); ++i) {
        const int row = i / shape.columns, column = i % shape.columns;
        m_tiles[i]->setGeometry(column * (shape.tileWidth + kGap), row * (shape.tileHeight + kGap), shape.tileWidth,
                                shape.tileHeight);
    }
}

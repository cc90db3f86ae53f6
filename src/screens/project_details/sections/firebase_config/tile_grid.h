#pragma once

#include <QWidget>

// Lays its tiles out in rows: as many columns as fit tiles at most
// `maxTileWidth` wide, each tile `aspect` times as wide as it is high. The
// grid is as tall as its rows (it never scrolls itself), so the page around
// it scrolls.
class TileGrid : public QWidget {
    Q_OBJECT
public:
    TileGrid(int maxTileWidth, double aspect, QWidget *parent = nullptr);

    // Takes ownership.
    void addTile(QWidget *tile);
    const QList<QWidget *> &tiles() const { return m_tiles; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    struct Shape {
        int columns, tileWidth, tileHeight;
    };
    Shape shapeFor(int width) const;
    void place();

    QList<QWidget *> m_tiles;
    int m_maxTileWidth;
    double m_aspect;
};

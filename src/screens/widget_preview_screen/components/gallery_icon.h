#pragma once

#include "screens/widget_preview_screen/models/gallery_theme.h"

#include <QWidget>

namespace Gallery {

// A glyph in a colour role of the preview's theme (read at paint time) or in
// a fixed colour.
class GalleryIcon : public QWidget {
    Q_OBJECT
public:
    using Role = QColor GalleryTheme::*;

    GalleryIcon(const QString &name, int size, Role role, QWidget *parent = nullptr);
    GalleryIcon(const QString &name, int size, const QColor &color, QWidget *parent = nullptr);

    QSize sizeHint() const override { return {m_size, m_size}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_name;
    int m_size;
    Role m_role = nullptr;
    QColor m_color;
};

} // namespace Gallery

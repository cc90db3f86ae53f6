#pragma once

#include "screens/widget_preview_screen/models/gallery_theme.h"

#include <QFont>
#include <QWidget>

namespace Gallery {

// Text on the device screen, in a colour role of the preview's theme (read
// at paint time) or a fixed colour, with its own font: the application's
// style sheet does not reach it. Wraps at words when asked, to the width it
// is given.
class GalleryLabel : public QWidget {
    Q_OBJECT
public:
    GalleryLabel(const QString &text, const QFont &font, QColor GalleryTheme::*role = &GalleryTheme::text,
                 QWidget *parent = nullptr);

    QString text() const { return m_text; }
    void setColor(const QColor &color);
    void setAlignment(Qt::Alignment alignment);
    void setWordWrap(bool wrap);
    void setLineHeight(double factor);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return m_wrap; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_text;
    QFont m_font;
    QColor GalleryTheme::*m_role;
    QColor m_color;
    Qt::Alignment m_alignment = Qt::AlignLeft | Qt::AlignVCenter;
    bool m_wrap = false;
    double m_lineHeight = 1.0;
};

} // namespace Gallery

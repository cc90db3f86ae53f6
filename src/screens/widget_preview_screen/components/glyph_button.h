#pragma once

#include "screens/widget_preview_screen/models/gallery_theme.h"

#include <QAbstractButton>

namespace Gallery {

// A borderless glyph button (a close cross, a search magnifier) in the
// preview theme's on-surface colour, with a round hover and press tint.
class GlyphButton : public QAbstractButton {
    Q_OBJECT
public:
    // `box` is the button's square size; the glyph is iconSize within it.
    GlyphButton(const QString &icon, int iconSize, int box, QWidget *parent = nullptr);

    QString icon() const { return m_icon; }
    void setIcon(const QString &icon);

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    QString m_icon;
    int m_iconSize;
    bool m_hovered = false;
};

} // namespace Gallery

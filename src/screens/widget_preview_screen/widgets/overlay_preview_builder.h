#pragma once

#include "screens/widget_preview_screen/models/overlay_type.h"

#include <QWidget>

// Shows an overlay component at the bottom of a stand-in page: sheets on a
// 50 % black scrim, a toast on a transparent background with 32 below it.
class OverlayPreviewBuilder : public QWidget {
    Q_OBJECT
public:
    // Takes ownership of child.
    OverlayPreviewBuilder(OverlayType type, QWidget *child, QWidget *parent = nullptr);

    OverlayType type() const { return m_type; }
    QWidget *child() const { return m_child; }

    // The stand-in page is as tall as a phone's page, or as the screen's
    // visible height where that is less (a phone turned on its side), so
    // the overlay at its bottom shows without scrolling.
    void fitPage(int visibleHeight);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    OverlayType m_type;
    QWidget *m_child;
};

#pragma once

#include "kit/device_frame.h"

#include <QMargins>
#include <QSize>
#include <QString>
#include <vector>

// A device the gallery can draw its preview in: name, kind, portrait screen
// size in logical pixels, and the screen edges the system keeps for itself
// (status bar, notch, home indicator) in each orientation.
struct PreviewDevice {
    QString name;
    DeviceFrame::Kind kind;
    bool ios;
    QSize portraitScreen;
    QMargins portraitSafeArea;
    QMargins landscapeSafeArea;

    QMargins safeArea(bool landscape) const { return landscape ? landscapeSafeArea : portraitSafeArea; }

    // The four choices, in the toolbar's order; the first is the default.
    static const std::vector<PreviewDevice> &all();
};

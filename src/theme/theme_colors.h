#pragma once

#include <QColor>

// Every colour role the screens use, for one brightness. The two instances
// live in app_theme.cpp; nothing else names a colour value.
struct ThemeColors {
    bool dark = false;

    QColor primary, onPrimary, primaryContainer;
    QColor secondary, onSecondary;
    QColor error, onError;
    QColor surface, onSurface;
    QColor background, onBackground;
    QColor scaffold;
    QColor appBarBackground, appBarForeground;
    QColor card;
    QColor raisedButtonBackground, raisedButtonForeground;
    QColor outlinedButtonForeground, outlinedButtonBorder;

    // Derived roles the Material widgets use.
    QColor mutedText; // secondary text, unselected icons
    QColor divider;
    // An outlined button's border where it sits on a card: the light theme's
    // own border (0xFFEEEEEE) vanishes on the light card colour.
    QColor outlinedBorderOnCard;
    QColor leftMenuBackground;
    QColor selectedTint;                 // a light tint of primary behind a selected item
    QColor success;                      // green confirmations
    QColor generateCode, onGenerateCode; // the workspace's "Generate Code" button: bright green, white label
    QColor warning;
    QColor inputFill, inputBorder;
    QColor overlayPanel, overlayForeground; // the loading overlay: dark style in both themes
    QColor snackBarBackground, snackBarForeground;
    QColor badgeBackground, badgeForeground;

    // The UI kit.
    QColor outline;      // borders of chips and switch tracks
    QColor onSuccess;    // text on a success fill
    QColor trackOff;     // an unchecked switch's track
    QColor chipSelected; // a selected filter chip's fill
    QColor dialogBackground;
    QColor shadow; // the darkest tone of a drop shadow
    QColor deviceBezel, deviceBezelEdge;
};

// One colour role of the look, chosen by a widget and read at paint time, so
// that a theme switch only needs a repaint.
using ThemeColorRole = QColor ThemeColors::*;

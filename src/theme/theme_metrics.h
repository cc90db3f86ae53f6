#pragma once

// Sizes, radii and durations of the look, named after their role.
namespace ThemeMetrics {

inline constexpr int cornerRadius = 8; // cards, raised and outlined buttons
inline constexpr int outlinedBorderWidth = 1;
inline constexpr int baseFontPixelSize = 14;    // fixed: the system's text size is ignored
inline constexpr int displayFontPixelSize = 24; // the large bold panel titles
inline constexpr int titleFontPixelSize = 22;
inline constexpr int headingFontPixelSize = 18;
inline constexpr int smallFontPixelSize = 12;
inline constexpr int iconSize = 20;
inline constexpr int spacing = 8;
inline constexpr int padding = 16;
inline constexpr int fieldHeight = 40;

inline constexpr int leftMenuWidth = 280;
inline constexpr int projectCardMaxWidth = 350;
inline constexpr double projectCardAspect = 1.1;

inline constexpr int fabSize = 56;
inline constexpr int fabMargin = 24; // from the bottom-right corner of the screen
// Room kept free below a scrolling list so that the floating button never
// covers the end of its last row.
inline constexpr int fabClearance = fabMargin + fabSize + 16;
inline constexpr int badgeRadius = 8;
inline constexpr int chipHeight = 32;
inline constexpr int switchWidth = 52;
inline constexpr int switchHeight = 32;

inline constexpr int pageForwardMs = 900;
inline constexpr int pageReverseMs = 300;
inline constexpr int themeChangeMs = 200;
inline constexpr int controlAnimationMs = 150;
inline constexpr int expansionMs = 200;
inline constexpr int spinnerPeriodMs = 1200;

// The global loading overlay.
inline constexpr int overlayIndicatorSize = 45;
inline constexpr int overlayPanelRadius = 10;
inline constexpr int overlayToastMs = 2000;

inline constexpr int snackBarMs = 4000;

// The UI kit.
inline constexpr int badgeHeight = 18;
inline constexpr int badgeFontPixelSize = 10;
inline constexpr int chipIconSize = 18;
inline constexpr int buttonIconSize = 18;
inline constexpr int switchThumbOff = 16; // thumb diameters of the switch
inline constexpr int switchThumbOn = 24;
inline constexpr int switchTrackBorder = 2;
inline constexpr int spinnerSize = 36;
inline constexpr int spinnerStroke = 4;
inline constexpr int smallSpinnerSize = 20; // inside busy buttons
inline constexpr int smallSpinnerStroke = 2;
inline constexpr int listTileHeight = 48;
inline constexpr int listTileTwoLineHeight = 64;
inline constexpr int fabShadowMargin = 10; // room around a round button for its shadow
inline constexpr int fabElevation = 6;
inline constexpr int snackBarMargin = 16;
inline constexpr int snackBarMaxWidth = 640;
inline constexpr int snackBarElevation = 6;
inline constexpr int snackBarEnterMs = 250;
inline constexpr int overlayFadeMs = 200;
inline constexpr int overlayPanelPadding = 20;
inline constexpr int overlayTextMaxWidth = 260;
inline constexpr int overlayToastIconSize = 36;
inline constexpr int dialogRadius = 16;
inline constexpr int dialogWidth = 420;
inline constexpr int dialogIconSize = 28;
inline constexpr int phoneBezel = 12;
inline constexpr int phoneCornerRadius = 44;
inline constexpr int tabletBezel = 18;
inline constexpr int tabletCornerRadius = 28;

} // namespace ThemeMetrics

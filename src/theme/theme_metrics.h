#pragma once

// Sizes, radii and durations of the look, named after their role.
namespace ThemeMetrics {

inline constexpr int cornerRadius = 8;          // cards, raised and outlined buttons
inline constexpr int outlinedBorderWidth = 1;
inline constexpr int baseFontPixelSize = 14;    // fixed: the system's text size is ignored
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

} // namespace ThemeMetrics

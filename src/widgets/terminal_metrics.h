/*
 * Gives the panel's painting and the log view one shared set of sizes and opacities.
 */
#pragma once

// Sizes of the terminal panel.
namespace TerminalMetrics {

inline constexpr int panelRadius = 12;
inline constexpr int headerPaddingH = 16;
inline constexpr int headerPaddingV = 12;
inline constexpr int headerIconSize = 18;
inline constexpr int headerGap = 8;
inline constexpr double headerTextOpacity = 0.7;
inline constexpr double borderOpacity = 0.1;
inline constexpr int listPadding = 16;
inline constexpr int fontPixelSize = 14;
// Multiplied by fontPixelSize and rounded: 14 * 1.5 = 21 pixels a line.
inline constexpr double lineHeightFactor = 1.5;

} // namespace TerminalMetrics

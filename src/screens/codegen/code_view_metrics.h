#pragma once

#include <cstdint>

// Sizes and the few colours of the generated-code view beside its code
// colours (CodeSpans). The view is dark in both themes, so its scroll
// handles have their own colours.
namespace CodeViewMetrics {

inline constexpr int fontPixelSize = 14;
inline constexpr double lineHeightFactor = 1.5;
inline constexpr int padding = 16;
inline constexpr int headerGap = 8;          // between the header line and the code
inline constexpr int layoutCacheLines = 400; // laid-out lines kept for repaints
inline constexpr int fillBandRows = 64;      // the background is filled in bands this tall
inline constexpr int handleThickness = 6;    // the scroll handles drawn over the code
inline constexpr int handleMargin = 3;       // between a handle and the view's edge
inline constexpr int handleMinLength = 24;
inline constexpr std::uint32_t scrollHandle = 0x47FFFFFF; // ARGB, on the code background
inline constexpr std::uint32_t scrollHandleDragged = 0x80FFFFFF;

} // namespace CodeViewMetrics

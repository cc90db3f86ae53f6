#pragma once

// Sizes of the generated-code view.
namespace CodeViewMetrics {

inline constexpr int fontPixelSize = 14;
inline constexpr double lineHeightFactor = 1.5;
inline constexpr int padding = 16;
inline constexpr int headerGap = 8;       // between the header line and the code
inline constexpr int layoutCacheLines = 400;  // laid-out lines kept for repaints

} // namespace CodeViewMetrics

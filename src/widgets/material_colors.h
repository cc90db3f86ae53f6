#pragma once

#include <QColor>

// Material palette swatches that the terminal log and the prerequisite cards
// name exactly (their meaning is fixed, so they do not follow the theme).
namespace MaterialColors {

inline const QColor cyan500{0xFF00BCD4u};
inline const QColor red300{0xFFE57373u};
inline const QColor green300{0xFF81C784u};
inline const QColor blue500{0xFF2196F3u};
inline const QColor orange500{0xFFFF9800u};
inline const QColor green500{0xFF4CAF50u};
inline const QColor grey500{0xFF9E9E9Eu};
inline const QColor green100{0xFFC8E6C9u};
inline const QColor red500{0xFFF44336u};
inline const QColor amber700{0xFFFFA000u};
inline const QColor grey100{0xFFF5F5F5u};
inline const QColor grey300{0xFFE0E0E0u};
inline const QColor grey600{0xFF757575u};
inline const QColor grey700{0xFF616161u};
inline const QColor red50{0xFFFFEBEEu};
inline const QColor red100{0xFFFFCDD2u};
inline const QColor red700{0xFFD32F2Fu};
inline const QColor orange50{0xFFFFF3E0u};
inline const QColor orange100{0xFFFFE0B2u};
inline const QColor orange700{0xFFF57C00u};

// The terminal panel's own dark surfaces, the same in both themes.
inline const QColor terminalBackground{0xFF1E1E1Eu};
inline const QColor terminalHeader{0xFF252525u};

} // namespace MaterialColors

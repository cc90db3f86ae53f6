#pragma once

#include <QEasingCurve>
#include <QRgb>

// The gallery's fixed colours, sizes and timings, named after their role.
// The preview content takes the rest of its colours from GalleryTheme.
namespace GalleryStyle {

// Material swatch colours the examples pass to their components.
inline constexpr QRgb blue = 0xFF2196F3;
inline constexpr QRgb purple = 0xFF9C27B0;
inline constexpr QRgb red = 0xFFF44336;
inline constexpr QRgb green = 0xFF4CAF50;
inline constexpr QRgb white = 0xFFFFFFFF;
inline constexpr QRgb black = 0xFF000000;

// The dark chrome around the device and the code box.
inline constexpr QRgb grey900 = 0xFF212121;
inline constexpr QRgb grey850 = 0xFF303030;
inline constexpr QRgb grey800 = 0xFF424242;
inline constexpr QRgb grey300 = 0xFFE0E0E0;
inline constexpr QRgb grey = 0xFF9E9E9E;

// Screen layout.
inline constexpr int sidePanelWidth = 300; // selector and properties panel
inline constexpr int searchIconSize = 16;
inline constexpr int toolbarIconSize = 20;
inline constexpr int toolbarGapAfterDevices = 24;
inline constexpr int toolbarGapAfterOrientation = 16;
inline constexpr int hintFontSize = 16;
inline constexpr int codeFontSize = 10;
inline constexpr int codeMinimumDrawnFontSize = 12; // the snippet as drawn in a scaled-down device
inline constexpr int codeGap = 24;
inline constexpr int codeBoxRadius = 8;
inline constexpr int previewPadding = 16;
inline constexpr int wrapperRadius = 8;
inline constexpr double dialogScrimOpacity = 0.54;
inline constexpr double sheetScrimOpacity = 0.5;
inline constexpr int toastBottomGap = 32;

// Text styles of the preview's plain theme (pixel sizes).
inline constexpr int bodyLarge = 16;
inline constexpr int bodyMedium = 14;
inline constexpr int bodySmall = 12;
inline constexpr int titleMedium = 16;
inline constexpr int titleLarge = 22;
inline constexpr int labelSize = 16; // button labels

// Components.
inline constexpr int buttonHeight = 50;
inline constexpr int buttonRadius = 12;
inline constexpr int buttonIcon = 18;
inline constexpr int iconGap = 8;
inline constexpr double blurSigma = 10.0; // backdrop blur of the glass pieces
inline constexpr int pressMs = 150;
inline constexpr double pressScale = 0.95;
inline constexpr double bounceScale = 0.8;
inline constexpr int decorationMs = 200; // the icon button's fill and label gap
inline constexpr int flipMs = 400;
inline constexpr double flipPerspective = 0.001; // the projection's 1/distance
inline constexpr int swipeReturnMs = 300;
inline constexpr double flingSpeed = 1000.0; // px/s: faster releases are swipes
inline constexpr int searchMs = 300;
inline constexpr int searchCollapsedWidth = 50;
inline constexpr int searchFieldMinWidth = 100; // the field shows above this width
inline constexpr int searchHeight = 48;
inline constexpr int tileMs = 150;
inline constexpr int expandMs = 200;
inline constexpr int pinBoxWidth = 50;
inline constexpr int pinGap = 12;
inline constexpr int tagFieldMaxWidth = 200;
inline constexpr int sheetRadius = 24;
inline constexpr int dialogMaxWidth = 400;
inline constexpr int dialogInset = 20;
inline constexpr int pillRadius = 50;

// Flutter's standard curves, as cubic Béziers.
QEasingCurve easeInOut();
QEasingCurve easeOut();

} // namespace GalleryStyle

#include "screens/widget_preview_screen/models/preview_device.h"

const std::vector<PreviewDevice> &PreviewDevice::all() {
    using Kind = DeviceFrame::Kind;
    // Sizes and insets are those of the real devices, in points.
    static const std::vector<PreviewDevice> devices = {
        {QStringLiteral("iPad Pro (11\")"), Kind::Tablet, true, {834, 1194}, {0, 24, 0, 20}, {0, 24, 0, 20}},
        {QStringLiteral("iPhone 12"), Kind::Phone, true, {390, 844}, {0, 47, 0, 34}, {47, 0, 47, 21}},
        {QStringLiteral("iPhone 13"), Kind::Phone, true, {390, 844}, {0, 47, 0, 34}, {47, 0, 47, 21}},
        // Android keeps its status bar on top when turned, and insets the
        // side that holds the camera hole.
        {QStringLiteral("Medium"), Kind::Phone, false, {412, 732}, {0, 24, 0, 0}, {24, 24, 0, 0}},
    };
    return devices;
}

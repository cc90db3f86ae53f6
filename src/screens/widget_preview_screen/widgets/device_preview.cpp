#include "screens/widget_preview_screen/widgets/device_preview.h"

#include "kit/device_frame.h"
#include "screens/widget_preview_screen/models/gallery_theme.h"
#include "screens/widget_preview_screen/screens/preview_screen.h"

#include <QVBoxLayout>
#include <cmath>

namespace {
constexpr int kMargin = 24; // around the device, inside the grey area
} // namespace

DevicePreview::DevicePreview(QWidget *parent)
    : QWidget(parent), m_frame(new DeviceFrame), m_device(PreviewDevice::all().front()) {
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
    layout->addWidget(m_frame);
}

QWidget *DevicePreview::screenRoot() const { return m_frame->content(); }

void DevicePreview::present(const WidgetExample *example, const PreviewDevice &device, bool dark, bool landscape) {
    m_device = device;
    m_landscape = landscape;
    m_frame->setDevice(device.kind, device.portraitScreen,
                       device.ios ? DeviceFrame::Camera::Notch : DeviceFrame::Camera::PunchHole);
    m_frame->setLandscape(landscape);
    auto *root = new QWidget;
    root->setAutoFillBackground(true);
    GalleryTheme::attach(root, dark);
    auto *layout = new QVBoxLayout(root);
    layout->setContentsMargins(0, 0, 0, 0);
    m_screen = new PreviewScreen(example);
    layout->addWidget(m_screen);
    m_frame->setContent(root);
    applySafeArea();
}

void DevicePreview::resizeEvent(QResizeEvent *event) {
    QWidget::resizeEvent(event);
    applySafeArea();
}

// The insets are the device's, in proportion to the size the screen's
// content is laid out at (the device's own, unless the drawing is too small);
// the snippet's text follows the scale the screen is drawn at.
void DevicePreview::applySafeArea() {
    if (!m_screen) return;
    const QSize screen = m_landscape ? m_device.portraitScreen.transposed() : m_device.portraitScreen;
    const double scale = double(m_frame->contentSize().width()) / screen.width();
    const QMargins inset = m_device.safeArea(m_landscape);
    const auto scaled = [scale](int v) { return int(std::lround(v * scale)); };
    m_screen->setSafeArea(
        QMargins(scaled(inset.left()), scaled(inset.top()), scaled(inset.right()), scaled(inset.bottom())));
    m_screen->setDrawnScale(m_frame->contentScale());
}

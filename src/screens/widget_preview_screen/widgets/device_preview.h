#pragma once

#include "screens/widget_preview_screen/models/preview_device.h"

#include "screens/widget_preview_screen/screens/preview_screen.h"

#include <QPointer>
#include <QWidget>

class DeviceFrame;
struct WidgetExample;

// The chosen device drawn around a preview screen. The screen is laid out at
// the device's size and drawn scaled into the frame; it gets a plain light or
// dark theme of its own, and the device's safe area. Any change builds the
// screen afresh.
class DevicePreview : public QWidget {
    Q_OBJECT
public:
    explicit DevicePreview(QWidget *parent = nullptr);

    void present(const WidgetExample *example, const PreviewDevice &device, bool dark, bool landscape);

    DeviceFrame *frame() const { return m_frame; }
    PreviewScreen *screen() const { return m_screen; }
    // The screen's root widget (it carries the theme).
    QWidget *screenRoot() const;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void applySafeArea();

    DeviceFrame *m_frame;
    QPointer<PreviewScreen> m_screen;
    PreviewDevice m_device;
    bool m_landscape = false;
};

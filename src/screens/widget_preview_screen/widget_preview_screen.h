#pragma once

#include "screens/widget_preview_screen/models/widget_category.h"

#include <QVariantMap>
#include <QWidget>
#include <vector>

class DevicePreview;
class PreviewToolbar;
class PropertiesPanel;
class WidgetSelector;
struct SectionContext;

// The workspace's widget gallery: the searchable catalogue on the left, the
// selected example live in a device frame in the middle (device, orientation
// and theme chosen in the toolbar above it) and, while an example is
// selected, its properties on the right. Its state lives only as long as
// the section is shown.
class WidgetPreviewScreen : public QWidget {
    Q_OBJECT
public:
    explicit WidgetPreviewScreen(QWidget *parent = nullptr);

    const std::vector<WidgetCategory> &catalogue() const { return m_catalogue; }
    const WidgetExample *selectedExample() const { return m_selected; }
    int deviceIndex() const { return m_device; }
    bool isDark() const { return m_dark; }
    bool isLandscape() const { return m_landscape; }

    WidgetSelector *selector() const { return m_selector; }
    PreviewToolbar *toolbar() const { return m_toolbar; }
    DevicePreview *devicePreview() const { return m_preview; }
    // Present only while an example is selected.
    PropertiesPanel *propertiesPanel() const { return m_properties; }

    void selectExample(const WidgetExample *example);
    void chooseDevice(int index);
    void toggleOrientation();
    void toggleTheme();

private:
    void refresh();

    std::vector<WidgetCategory> m_catalogue;
    const WidgetExample *m_selected = nullptr;
    int m_device = 0;
    bool m_dark = false;
    bool m_landscape = false;
    QVariantMap m_propertyValues; // reset whenever an example is selected

    WidgetSelector *m_selector;
    PreviewToolbar *m_toolbar;
    DevicePreview *m_preview;
    PropertiesPanel *m_properties = nullptr;
};

// The section factory of the workspace's `widgets` entry.
QWidget *createWidgetPreviewScreen(const SectionContext &context, QWidget *parent);

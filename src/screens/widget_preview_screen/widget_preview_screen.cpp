/*
 * Keeps the gallery's state (selected example, device, theme, orientation) in one place and pushes
 * it out to the selector, toolbar, preview and properties panel. Signals from the selector and
 * toolbar land in small slots that change one part of the state and then call refresh(), which
 * brings every part up to date. The selection is a pointer to an entry of the catalogue, so the
 * catalogue must not be changed while the screen lives.
 */
#include "screens/widget_preview_screen/widget_preview_screen.h"

#include "screens/widget_preview_screen/components/page_storage.h"
#include "screens/widget_preview_screen/examples/widget_catalogue.h"
#include "screens/widget_preview_screen/models/gallery_style.h"
#include "screens/widget_preview_screen/models/preview_device.h"
#include "screens/widget_preview_screen/widgets/device_preview.h"
#include "screens/widget_preview_screen/widgets/preview_toolbar.h"
#include "screens/widget_preview_screen/widgets/properties_panel.h"
#include "screens/widget_preview_screen/widgets/widget_selector.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace {

// The dark stage the device stands on.
class Stage : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override { QPainter(this).fillRect(rect(), QColor(GalleryStyle::grey900)); }
};

} // namespace

WidgetPreviewScreen::WidgetPreviewScreen(QWidget *parent)
    : QWidget(parent), m_catalogue(widgetCatalogue()), m_selector(new WidgetSelector(m_catalogue)),
      m_toolbar(new PreviewToolbar), m_preview(new DevicePreview) {
    new Gallery::PageStorage(this);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(m_selector);
    auto *middle = new QVBoxLayout;
    middle->setSpacing(0);
    middle->addWidget(m_toolbar);
    auto *stage = new Stage;
    auto *stageLayout = new QVBoxLayout(stage);
    stageLayout->setContentsMargins(0, 0, 0, 0);
    stageLayout->addWidget(m_preview);
    // The stretch of 1 gives the stage the height the toolbar leaves.
    middle->addWidget(stage, 1);
    row->addLayout(middle, 1);

    connect(m_selector, &WidgetSelector::exampleSelected, this, &WidgetPreviewScreen::selectExample);
    connect(m_toolbar, &PreviewToolbar::deviceChosen, this, &WidgetPreviewScreen::chooseDevice);
    connect(m_toolbar, &PreviewToolbar::orientationToggled, this, &WidgetPreviewScreen::toggleOrientation);
    connect(m_toolbar, &PreviewToolbar::themeToggled, this, &WidgetPreviewScreen::toggleTheme);
    // Nothing is selected yet, so this first pass presents the default device without an example
    // and creates no properties panel.
    refresh();
}

void WidgetPreviewScreen::selectExample(const WidgetExample *example) {
    m_selected = example;
    // The values belong to the example being left; device, theme and orientation changes keep
    // them, since only this slot clears the map.
    m_propertyValues.clear();
    refresh();
}

void WidgetPreviewScreen::chooseDevice(int index) {
    // An index out of range is ignored, which keeps m_device valid for the unchecked lookup in
    // refresh(); with four devices, 0 to 3 pass and -1 or 4 return here.
    if (index < 0 || index >= int(PreviewDevice::all().size())) return;
    m_device = index;
    refresh();
}

void WidgetPreviewScreen::toggleOrientation() {
    m_landscape = !m_landscape;
    refresh();
}

void WidgetPreviewScreen::toggleTheme() {
    m_dark = !m_dark;
    refresh();
}

void WidgetPreviewScreen::refresh() {
    m_selector->setSelected(m_selected);
    m_toolbar->setState(m_device, m_dark, m_landscape);
    m_preview->present(m_selected, PreviewDevice::all()[size_t(m_device)], m_dark, m_landscape);
    // Deleting the panel also takes it out of the layout, and deleting nullptr on the first pass
    // does nothing. The pointer is cleared at once because propertiesPanel() hands it out even
    // when no new panel follows.
    delete m_properties;
    m_properties = nullptr;
    if (m_selected) {
        m_properties = new PropertiesPanel(m_selected, m_propertyValues);
        // Appended after the selector and the middle column, so the panel lands at the right edge.
        layout()->addWidget(m_properties);
    }
}

QWidget *createWidgetPreviewScreen(const SectionContext &, QWidget *parent) { return new WidgetPreviewScreen(parent); }

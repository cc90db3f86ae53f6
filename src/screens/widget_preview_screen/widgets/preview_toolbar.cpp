/*
 * Builds a fixed-height bar with a device drop-down and two icon buttons and paints its
 * background. User actions only go out as signals; a click changes no icon by itself. The owner
 * answers with setState, which sets the icons and the chosen device without causing another
 * signal.
 */
#include "screens/widget_preview_screen/widgets/preview_toolbar.h"

#include "kit/drop_down.h"
#include "kit/icons.h"
#include "screens/widget_preview_screen/models/gallery_style.h"
#include "screens/widget_preview_screen/models/preview_device.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QPainter>
#include <QSignalBlocker>
#include <QToolButton>

using namespace GalleryStyle;

namespace {

constexpr int kHeight = 56;

// The bar is dark in both of Pendrel's themes; its own rules win over the
// application's style sheet.
QString toolbarStyleSheet() {
    // The focus rules take 2px off each padding to make room for the 2px border, so a control
    // keeps its size when it gains focus: 4px 32px becomes 2px 30px, and 8px becomes 6px.
    return QStringLiteral("QComboBox { color: %1; background: transparent; border: none; padding: 4px 32px 4px 8px; }"
                          "QComboBox QAbstractItemView { background: %2; color: %1; border: none; outline: none;"
                          " padding: 0px; selection-background-color: %3; selection-color: %4; }"
                          "QComboBox QAbstractItemView::item:selected { background: %3; color: %4; }"
                          "QToolButton { background: transparent; border: none; border-radius: 18px; padding: 8px; }"
                          "QToolButton:hover { background: %3; }"
                          "QComboBox:focus { border: 2px solid %1; padding: 2px 30px 2px 6px; }"
                          "QToolButton:focus { border: 2px solid %1; padding: 6px; }")
        .arg(QColor(grey300).name(), QColor(grey850).name(), QColor(grey800).name(), QColor(white).name());
}

QToolButton *toggle(const QString &toolTip) {
    auto *button = new QToolButton;
    button->setToolTip(toolTip);
    button->setAccessibleName(toolTip);
    button->setIconSize(QSize(toolbarIconSize, toolbarIconSize));
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

} // namespace

PreviewToolbar::PreviewToolbar(QWidget *parent)
    : QWidget(parent), m_devices(new DropDown), m_orientation(toggle(QStringLiteral("Toggle Orientation"))),
      m_theme(toggle(QStringLiteral("Toggle Theme"))) {
    setFixedHeight(kHeight);
    setStyleSheet(toolbarStyleSheet());
    for (const PreviewDevice &device : PreviewDevice::all()) m_devices->addItem(device.name);
    auto *row = new QHBoxLayout(this);
    // The one pixel at the bottom is left for the line that paintEvent draws there.
    row->setContentsMargins(16, 0, 16, 1);
    row->setSpacing(0);
    row->addWidget(m_devices);
    row->addSpacing(toolbarGapAfterDevices);
    row->addWidget(m_orientation);
    row->addSpacing(toolbarGapAfterOrientation);
    row->addWidget(m_theme);
    row->addStretch();
    // activated reports picks by the user, not index changes made in code, and it also fires when
    // the current entry is picked again.
    connect(m_devices, &QComboBox::activated, this, [this](int index) {
        if (index >= 0) emit deviceChosen(index);
    });
    connect(m_orientation, &QToolButton::clicked, this, &PreviewToolbar::orientationToggled);
    connect(m_theme, &QToolButton::clicked, this, &PreviewToolbar::themeToggled);
    // Gives both buttons their first icons; until this call they have none.
    setState(0, false, false);
}

void PreviewToolbar::setState(int deviceIndex, bool dark, bool landscape) {
    // Showing a state must not pass for a change by the user: the drop-down's signals stay muted
    // until this function returns.
    const QSignalBlocker block(m_devices);
    m_devices->setCurrentIndex(deviceIndex);
    const QColor ink(grey300);
    m_orientation->setIcon(Icons::icon(
        landscape ? QStringLiteral("stay_current_landscape") : QStringLiteral("stay_current_portrait"), ink));
    m_theme->setIcon(Icons::icon(dark ? QStringLiteral("dark_mode") : QStringLiteral("light_mode"), ink));
}

void PreviewToolbar::paintEvent(QPaintEvent *) {
    QPainter p(this);
    // The background goes first, since the line below is drawn over its last row of pixels.
    p.fillRect(rect(), QColor(grey900));
    p.fillRect(QRect(0, height() - 1, width(), 1), QColor(grey800));
}

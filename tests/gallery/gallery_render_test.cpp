#include "screens/widget_preview_screen/widget_preview_screen.h"

#include "kit/device_frame.h"
#include "screens/widget_preview_screen/models/preview_device.h"
#include "screens/widget_preview_screen/widgets/device_preview.h"
#include "screens/widget_preview_screen/widgets/overlay_preview_builder.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QScrollBar>
#include <gtest/gtest.h>

namespace {

// One example per category, shown in the phone and the tablet, both ways
// round, light and dark: the component must fit the device's screen. With
// PENDREL_GALLERY_SNAPS set to a folder, each view is also saved there.
TEST(GalleryRender, EveryCategoryFitsThePhoneAndTheTabletInEveryOrientationAndTheme) {
    const QStringList picks = {"Glass Button", "Glass Card", "Tag Input", "Swipeable List Tile", "Styled Dialog"};
    const QString snaps = qEnvironmentVariable("PENDREL_GALLERY_SNAPS");
    WidgetPreviewScreen screen;
    screen.resize(1500, 950);
    screen.show();
    for (size_t c = 0; c < screen.catalogue().size(); ++c) {
        const WidgetCategory &category = screen.catalogue()[c];
        const WidgetExample *example = nullptr;
        for (const WidgetExample &e : category.examples)
            if (picks.contains(e.title)) example = &e;
        ASSERT_NE(example, nullptr) << category.name.toStdString();
        screen.selectExample(example);
        for (int device : {0, 1})
            for (bool landscape : {false, true})
                for (bool dark : {false, true}) {
                    screen.chooseDevice(device);
                    if (screen.isLandscape() != landscape) screen.toggleOrientation();
                    if (screen.isDark() != dark) screen.toggleTheme();
                    QCoreApplication::processEvents();
                    const QImage image = screen.grab().toImage();
                    QWidget *component = screen.devicePreview()->screen()->component();
                    QWidget *root = screen.devicePreview()->screenRoot();
                    const QRect placed(component->mapTo(root, QPoint()), component->size());
                    const QString name = QStringLiteral("%1-%2-%3-%4")
                                             .arg(category.name.toLower(), device ? "phone" : "tablet",
                                                  landscape ? "landscape" : "portrait", dark ? "dark" : "light");
                    EXPECT_GE(placed.left(), 0) << name.toStdString();
                    EXPECT_LE(placed.right(), root->width() - 1) << name.toStdString();
                    if (!snaps.isEmpty()) image.save(QDir(snaps).filePath(name + ".png"));
                }
    }
}

// The gallery as it stands in the 1280 x 900 window, beside the workspace's
// menu: the device is drawn small, and every entry in every device, both ways
// round, must still fit its screen: the scaled content inside the drawn
// screen, and the page (component and snippet) no wider than the screen's
// view, so nothing is cut off on the right.
TEST(GalleryRender, EveryEntryFitsTheScreenOfEveryDeviceBothWaysRoundInTheRealWindow) {
    WidgetPreviewScreen screen;
    screen.resize(980, 760);
    screen.show();
    for (const WidgetCategory &category : screen.catalogue())
        for (const WidgetExample &example : category.examples) {
            screen.selectExample(&example);
            for (int device = 0; device < int(PreviewDevice::all().size()); ++device)
                for (bool landscape : {false, true}) {
                    screen.chooseDevice(device);
                    if (screen.isLandscape() != landscape) screen.toggleOrientation();
                    // Layout settles over a few passes: the stand-in page of an
                    // overlay fits the screen once the screen is laid out, and
                    // a scroll bar that comes or goes narrows or widens the page.
                    for (int pass = 0; pass < 3; ++pass) QCoreApplication::processEvents();
                    const std::string name = QStringLiteral("%1 on %2%3")
                                                 .arg(example.title, PreviewDevice::all()[size_t(device)].name,
                                                      landscape ? " (landscape)" : "")
                                                 .toStdString();
                    DeviceFrame *frame = screen.devicePreview()->frame();
                    const QSize drawn = frame->screenRect().size();
                    const QSizeF scaled = QSizeF(frame->contentSize()) * frame->contentScale();
                    EXPECT_LE(scaled.width(), drawn.width() + 1e-6) << name;
                    EXPECT_LE(scaled.height(), drawn.height() + 1e-6) << name;
                    EXPECT_EQ(screen.devicePreview()->screenRoot()->size(), frame->contentSize()) << name;

                    PreviewScreen *page = screen.devicePreview()->screen();
                    EXPECT_LE(page->widget()->width(), page->viewport()->width()) << name;
                    EXPECT_FALSE(page->horizontalScrollBar()->isVisible()) << name;
                    QWidget *component = page->component();
                    const QRect placed(component->mapTo(page->viewport(), QPoint()), component->size());
                    EXPECT_GE(placed.left(), 0) << name;
                    EXPECT_LE(placed.right(), page->viewport()->width() - 1) << name;
                    // A sheet or toast at the bottom of its stand-in page is
                    // not pushed out of sight by the page above it, even on
                    // a phone on its side (a sheet taller than the screen
                    // scrolls, as it would on the device).
                    if (auto *overlay = qobject_cast<OverlayPreviewBuilder *>(component)) {
                        QWidget *child = overlay->child();
                        const int bottom = child->mapTo(page->viewport(), QPoint(0, child->height())).y();
                        if (child->y() > 0) {
                            EXPECT_LE(bottom, page->viewport()->height()) << name;
                        }
                    }
                }
        }
}

} // namespace

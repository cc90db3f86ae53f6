/*
 * Shows a whole widget gallery window and works it as a user would, with simulated clicks and
 * typing, then reads the outcome back from the widgets. Each test gets its own screen from the
 * fixture, so no selection, search text or theme carries over from one test to the next. The usual
 * path is to find a row by its title, click it, let the event loop settle the layout, and then
 * look into the device preview or the properties panel. Widgets that depend on the selection are
 * fetched from the screen again after each change, since the preview is rebuilt.
 */
#include "screens/widget_preview_screen/widget_preview_screen.h"

#include "kit/device_frame.h"
#include "screens/widget_preview_screen/components/expandable_list_tile.h"
#include "screens/widget_preview_screen/components/gallery_label.h"
#include "screens/widget_preview_screen/components/toast_overlay.h"
#include "screens/widget_preview_screen/models/gallery_theme.h"
#include "screens/widget_preview_screen/models/preview_device.h"
#include "screens/widget_preview_screen/widgets/category_view.h"
#include "screens/widget_preview_screen/widgets/code_box.h"
#include "screens/widget_preview_screen/widgets/device_preview.h"
#include "screens/widget_preview_screen/widgets/example_row.h"
#include "screens/widget_preview_screen/widgets/overlay_preview_builder.h"
#include "screens/widget_preview_screen/widgets/preview_toolbar.h"
#include "screens/widget_preview_screen/widgets/properties_panel.h"
#include "screens/widget_preview_screen/widgets/widget_selector.h"

#include <QComboBox>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

class GalleryScreenTest : public ::testing::Test {
protected:
    // The window is really shown because several tests ask isVisible(), which is true only when
    // the widget and all its ancestors are on show. The size is fixed so that layout and scale do
    // not depend on the platform's default.
    void SetUp() override {
        screen.resize(1500, 950);
        screen.show();
    }

    // Category name -> titles of the rows a user sees, for the shown categories.
    std::map<QString, QStringList> visible() const {
        // A category hidden by the search has no key at all, whereas a collapsed one is still
        // shown and keeps its key with an empty list. Tests can so tell "filtered out" from
        // "folded up".
        std::map<QString, QStringList> result;
        for (CategoryView *view : screen.selector()->categories()) {
            if (view->isHidden()) continue;
            QStringList titles;
            for (ExampleRow *row : view->visibleRows()) titles << row->example().title;
            result[view->name()] = titles;
        }
        return result;
    }

    // Clearing first makes the text replace the earlier search instead of extending it. The keys
    // arrive one by one, so "card" passes through "c", "ca" and "car" on the way. With an empty
    // string no key is sent and the clear() alone lifts the filter.
    void search(const QString &text) {
        QLineEdit *field = screen.selector()->searchField();
        field->clear();
        QTest::keyClicks(field, text);
    }

    // Looks through all rows of a category, not just the visible ones, so a row that is filtered
    // out or folded away is found too. Gives null when no row has exactly this title, so callers
    // must pass a title from the catalogue.
    ExampleRow *row(const QString &title) const {
        for (CategoryView *view : screen.selector()->categories())
            for (ExampleRow *r : view->findChildren<ExampleRow *>())
                if (r->example().title == title) return r;
        return nullptr;
    }

    CategoryView *category(const QString &name) const {
        for (CategoryView *view : screen.selector()->categories())
            if (view->name() == name) return view;
        return nullptr;
    }

    WidgetPreviewScreen screen;
};

TEST_F(GalleryScreenTest, CatalogueHasFiveCategoriesAndTwentyTwoEntriesWithSnippets) {
    const QStringList names = {"Buttons", "Cards", "Inputs", "Lists", "Overlays"};
    const std::vector<size_t> counts = {5, 4, 4, 3, 6};
    // The sizes are asserted, not just expected, because the loop below indexes the catalogue up
    // to 4 and must not run on a shorter one.
    ASSERT_EQ(screen.catalogue().size(), 5u);
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(screen.catalogue()[i].name, names[qsizetype(i)]);
        EXPECT_EQ(screen.catalogue()[i].examples.size(), counts[i]);
        for (const WidgetExample &example : screen.catalogue()[i].examples) {
            EXPECT_FALSE(example.code.isEmpty()) << example.title.toStdString();
            // build() hands back a widget without an owner here; the unique_ptr deletes it at the
            // end of each round, so the 22 built widgets do not pile up.
            std::unique_ptr<QWidget> built(example.build());
            EXPECT_NE(built, nullptr);
        }
    }
    const WidgetExample &gradient = screen.catalogue()[0].examples[0];
    EXPECT_TRUE(gradient.code.startsWith("GradientButton("));
    // Line feeds stand between lines, so a snippet of six lines has five of them and the count
    // needs one more.
    EXPECT_EQ(gradient.code.count('\n') + 1, 6);
    EXPECT_TRUE(gradient.code.contains("  gradientColors: [Colors.blue, Colors.purple],"));
    EXPECT_EQ(screen.catalogue()[2].examples[1].code, "PinInput(\n  length: 4,\n  onCompleted: (pin) {},\n)");
}

TEST_F(GalleryScreenTest, SearchFiltersByTitleOrDescriptionIgnoringCase) {
    const QStringList cards = {"Glass Card", "Gradient Border Card", "Flip Card", "Status Card"};
    struct Case {
        QString text;
        std::map<QString, QStringList> expected;
    };
    // "card" and "CARD" must give the same four rows, and "swipe" in either case a single one. A
    // category without a match disappears entirely, which is why "xyz" expects an empty map and
    // not five empty lists.
    const std::vector<Case> cases = {
        {"card", {{"Cards", cards}}},
        {"CARD", {{"Cards", cards}}},
        {"swipe", {{"Lists", {"Swipeable List Tile"}}}},
        {"Swipe", {{"Lists", {"Swipeable List Tile"}}}},
        {"xyz", {}},
    };
    for (const Case &c : cases) {
        search(c.text);
        EXPECT_EQ(visible(), c.expected) << c.text.toStdString();
    }
    search("");
    EXPECT_EQ(visible().size(), 5u);
    EXPECT_EQ(visible()["Overlays"].size(), 6);
}

TEST_F(GalleryScreenTest, SelectionAndCollapseSurviveSearching) {
    // Clicking the header folds the category, which starts out expanded. The state set here has to
    // last through a selection and two searches below.
    QTest::mouseClick(category("Buttons")->header(), Qt::LeftButton);
    EXPECT_FALSE(category("Buttons")->isExpanded());
    EXPECT_TRUE(visible()["Buttons"].isEmpty());

    QTest::mouseClick(row("Flip Card"), Qt::LeftButton);
    // Asserted because the following lines dereference the pointer.
    ASSERT_NE(screen.selectedExample(), nullptr);
    EXPECT_EQ(screen.selectedExample()->title, "Flip Card");
    EXPECT_TRUE(row("Flip Card")->isSelected());
    EXPECT_FALSE(category("Buttons")->isExpanded());

    search("swipe"); // hides the selected entry
    // The filter only hides rows: the entry stays selected and keeps its properties panel although
    // its row is out of sight.
    EXPECT_EQ(screen.selectedExample()->title, "Flip Card");
    EXPECT_NE(screen.propertiesPanel(), nullptr);
    search("");
    EXPECT_FALSE(category("Buttons")->isExpanded());
    EXPECT_TRUE(row("Flip Card")->isSelected());
}

TEST_F(GalleryScreenTest, NoSelectionShowsTheHintAndNoPropertiesPanel) {
    EXPECT_EQ(screen.propertiesPanel(), nullptr);
    EXPECT_EQ(screen.devicePreview()->screen()->component(), nullptr);
    bool hint = false;
    // The text alone is not enough, as a label could exist while hidden; one label must both carry
    // the hint and be visible.
    for (auto *label : screen.devicePreview()->screenRoot()->findChildren<Gallery::GalleryLabel *>())
        hint = hint || (label->text() == "Select a widget to preview" && label->isVisible());
    EXPECT_TRUE(hint);
}

// No entry has properties to edit: the panel stands collapsed beside the
// device, and its button opens it to say so.
TEST_F(GalleryScreenTest, ThePropertiesPanelStaysCollapsedWithNothingToEdit) {
    // Returns false as soon as one visible label carries the message. The panel is asked for on
    // each call, so the lambda may be used only while an entry is selected and the panel exists.
    const auto noPropertiesShown = [this] {
        for (QLabel *label : screen.propertiesPanel()->findChildren<QLabel *>())
            if (label->text() == "No editable properties" && label->isVisible()) return false;
        return true;
    };
    QTest::mouseClick(row("Status Card"), Qt::LeftButton);
    // Layout work is queued by Qt, so the width is read only after the pending events have run.
    QCoreApplication::processEvents();
    PropertiesPanel *panel = screen.propertiesPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->isCollapsed());
    EXPECT_LE(panel->width(), 60);
    EXPECT_TRUE(noPropertiesShown());
    EXPECT_EQ(panel->toggleButton()->toolTip(), "Show properties");

    QTest::mouseClick(panel->toggleButton(), Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_EQ(panel->width(), 300);
    EXPECT_FALSE(noPropertiesShown());
    QTest::mouseClick(panel->toggleButton(), Qt::LeftButton);
    EXPECT_TRUE(panel->isCollapsed());

    QTest::mouseClick(row("Flip Card"), Qt::LeftButton); // another entry: collapsed again
    // Read from the screen and not through `panel`, since the pointer taken for the earlier entry
    // need not be the panel of the new one.
    EXPECT_TRUE(screen.propertiesPanel()->isCollapsed());
}

// In a 1280 x 800 window the gallery has about 1000 x 740 and the device is
// drawn at well under its own size; the snippet stays as readable as the
// application's small text.
TEST_F(GalleryScreenTest, TheSnippetIsReadableInTheScaledDownDevice) {
    // The larger size is the one from SetUp, so both a cramped and a roomy window are covered in
    // one run.
    for (const QSize size : {QSize(1000, 740), QSize(1500, 950)}) {
        screen.resize(size);
        QTest::mouseClick(row("Pin Input"), Qt::LeftButton);
        QCoreApplication::processEvents();
        CodeBox *code = screen.devicePreview()->screen()->codeBox();
        ASSERT_NE(code, nullptr);
        // A font from a style sheet takes effect only when the widget is polished; without this
        // font() could still report the default.
        code->ensurePolished();
        // The size on the display is the font's own pixel size times the scale of the device. At a
        // scale of 0.5, for example, a 24 px font is drawn at 12 px and just passes; the bound of
        // 11.99 leaves room for rounding in the product.
        const double drawn = QFontInfo(code->font()).pixelSize() * screen.devicePreview()->frame()->contentScale();
        EXPECT_GE(drawn, 11.99) << size.width(); // 12 px, the small text
    }
}

TEST_F(GalleryScreenTest, ToastSitsAtTheBottomOnATransparentBackgroundAboveItsSnippet) {
    QTest::mouseClick(row("Toast Message"), Qt::LeftButton);
    QCoreApplication::processEvents(); // the stand-in page fits the screen once it is laid out
    // The cast gives null when the component is of another type, and the assertion then ends the
    // test before the pointer is used.
    auto *wrapper = qobject_cast<OverlayPreviewBuilder *>(screen.devicePreview()->screen()->component());
    ASSERT_NE(wrapper, nullptr);
    EXPECT_EQ(wrapper->type(), OverlayType::Toast);
    auto *toast = qobject_cast<Gallery::ToastOverlay *>(wrapper->child());
    ASSERT_NE(toast, nullptr);
    EXPECT_EQ(toast->message(), "Action completed successfully");
    // QRect::bottom() is the last row inside the rectangle, y + height - 1, hence the further 1.
    // In a wrapper 400 high, a toast at y 328 with height 40 has its bottom at 367, and 400 - 367
    // - 1 gives the gap of 32.
    EXPECT_EQ(wrapper->height() - toast->geometry().bottom() - 1, 32);
    // Transparent: the wrapper paints nothing of its own above the toast.
    QWidget *root = screen.devicePreview()->screenRoot();
    // Only the top 40 pixels of the wrapper are grabbed, far from the toast at its foot. The grab
    // is made from the root, so whatever lies behind the wrapper shows through, and the sampled
    // pixel must have the page's own colour.
    const QImage image = root->grab(QRect(wrapper->mapTo(root, QPoint()), QSize(wrapper->width(), 40))).toImage();
    const QColor screenColour = GalleryTheme::light().scaffold;
    EXPECT_EQ(image.pixelColor(image.width() / 2, 10).rgb(), screenColour.rgb());
    // The snippet follows below the wrapper.
    bool snippetBelow = false;
    // Both positions are mapped to the root, since label and wrapper may have different parents
    // and their own y values could not be compared.
    for (QLabel *label : screen.devicePreview()->screen()->findChildren<QLabel *>())
        snippetBelow =
            snippetBelow || (label->text().startsWith("ToastOverlay") &&
                             label->mapTo(root, QPoint()).y() > wrapper->mapTo(root, QPoint()).y() + wrapper->height());
    EXPECT_TRUE(snippetBelow);
}

// The preview is rebuilt on every change of device, orientation or theme;
// an opened tile stays open through it.
TEST_F(GalleryScreenTest, ExpandableTileStaysOpenWhenThePreviewIsRebuilt) {
    QTest::mouseClick(row("Expandable List Tile"), Qt::LeftButton);
    QCoreApplication::processEvents();
    auto *tile = screen.devicePreview()->screen()->findChild<Gallery::ExpandableListTile *>();
    ASSERT_NE(tile, nullptr);
    tile->toggle();
    screen.toggleTheme();
    QCoreApplication::processEvents();
    // The rebuild replaces the tile, so the earlier pointer must not be used again; the search
    // finds its successor.
    tile = screen.devicePreview()->screen()->findChild<Gallery::ExpandableListTile *>();
    ASSERT_NE(tile, nullptr);
    // Exactly 1.0 means the new tile is fully open already, not still on its way there.
    EXPECT_EQ(tile->progress(), 1.0);
}

TEST_F(GalleryScreenTest, ToolbarChangesDeviceOrientationAndTheme) {
    PreviewToolbar *bar = screen.toolbar();
    QStringList names;
    for (int i = 0; i < bar->devices()->count(); ++i) names << bar->devices()->itemText(i);
    EXPECT_EQ(names, QStringList({"iPad Pro (11\")", "iPhone 12", "iPhone 13", "Medium"}));
    EXPECT_EQ(screen.devicePreview()->frame()->kind(), DeviceFrame::Kind::Tablet);
    EXPECT_EQ(bar->orientationButton()->toolTip(), "Toggle Orientation");
    EXPECT_EQ(bar->themeButton()->toolTip(), "Toggle Theme");

    // QComboBox emits activated() only for a choice made by the user, not for setCurrentIndex().
    // The test therefore sets the index and then emits the signal itself, as picking "Medium" from
    // the list would.
    bar->devices()->setCurrentIndex(3);
    emit bar->devices()->activated(3);
    EXPECT_EQ(screen.deviceIndex(), 3);
    EXPECT_EQ(screen.devicePreview()->frame()->kind(), DeviceFrame::Kind::Phone);

    QTest::mouseClick(bar->orientationButton(), Qt::LeftButton);
    EXPECT_TRUE(screen.isLandscape());
    EXPECT_TRUE(screen.devicePreview()->frame()->isLandscape());

    QTest::mouseClick(bar->themeButton(), Qt::LeftButton);
    EXPECT_TRUE(screen.isDark());
    // The theme is read from the preview's own widget as well as from the screen's flag, which
    // proves that the change reached the device.
    EXPECT_TRUE(GalleryTheme::of(screen.devicePreview()->screen()).isDark);
    QTest::mouseClick(bar->themeButton(), Qt::LeftButton);
    EXPECT_FALSE(GalleryTheme::of(screen.devicePreview()->screen()).isDark);
}

} // namespace

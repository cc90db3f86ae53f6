// What the self-painting kit widgets tell assistive technology: role, name,
// state, value and actions, read through Qt's accessibility interfaces as a
// screen reader reads them.
#include "kit/badge.h"
#include "kit/busy_button.h"
#include "kit/card.h"
#include "kit/device_frame.h"
#include "kit/drop_down.h"
#include "kit/expansion_tile.h"
#include "kit/filter_chip.h"
#include "kit/floating_action_button.h"
#include "kit/kit.h"
#include "kit/kit_test_support.h"
#include "kit/list_tile.h"
#include "kit/material_switch.h"
#include "kit/snack_bar_host.h"
#include "kit/tab_bar.h"

#include <QAccessible>
#include <QLabel>
#include <QSignalSpy>
#include <QToolButton>
#include <QVBoxLayout>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Qt keeps the returned interface in its own cache and owns it, so callers must not delete it. The
// helpers and tests use the pointer unchecked: a widget without an interface stops the run here
// instead of failing an expectation.
QAccessibleInterface *accessible(QWidget *widget) { return QAccessible::queryAccessibleInterface(widget); }

QString name(QWidget *widget) { return accessible(widget)->text(QAccessible::Name); }

// False covers two cases: the widget has no action interface, or it has one whose list lacks the
// press action.
bool offersPress(QWidget *widget) {
    QAccessibleActionInterface *actions = accessible(widget)->actionInterface();
    return actions && actions->actionNames().contains(QAccessibleActionInterface::pressAction());
}

// One row of the role table. The widget comes from a function, so it is built inside the running
// test and not while the parameter list is set up: a QWidget may only be created once a
// QApplication exists.
struct RoleCase {
    const char *what;
    std::function<QWidget *()> make;
    QAccessible::Role role;
    const char *name;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// RoleCase. Failures then show the label instead of a dump of the struct's bytes.
void PrintTo(const RoleCase &c, std::ostream *os) { *os << c.what; }

class KitRole : public ::testing::TestWithParam<RoleCase> {};

} // namespace

// The factories return parentless widgets, so the unique_ptr is their only owner. An expected name
// of "" matches a null QString as well as an empty one, because QString compares the two as equal;
// the switch row relies on that.
TEST_P(KitRole, HasItsRoleAndName) {
    std::unique_ptr<QWidget> widget(GetParam().make());
    widget->show();
    EXPECT_EQ(accessible(widget.get())->role(), GetParam().role);
    EXPECT_EQ(name(widget.get()), QString::fromUtf8(GetParam().name));
}

INSTANTIATE_TEST_SUITE_P(
    Kit, KitRole,
    ::testing::Values(
        RoleCase{"switch", [] { return new MaterialSwitch; }, QAccessible::CheckBox, ""},
        RoleCase{"chip", [] { return new FilterChip(QStringLiteral("Freezed")); }, QAccessible::CheckBox, "Freezed"},
        RoleCase{"badge", [] { return new Badge(QStringLiteral("Demo")); }, QAccessible::StaticText, "Demo"},
        RoleCase{"plain list tile", [] { return new ListTile(QStringLiteral("Region")); }, QAccessible::ListItem,
                 "Region"},
        RoleCase{"clickable list tile",
                 [] {
                     // With two constructor arguments, the expected name is the second one alone,
                     // "Overview"; "dashboard" must not leak into it. Being clickable is what
                     // moves the role from ListItem, as in the row above, to Button.
                     auto *tile = new ListTile(QStringLiteral("dashboard"), QStringLiteral("Overview"));
                     tile->setClickable(true);
                     return tile;
                 },
                 QAccessible::Button, "Overview"},
        RoleCase{"expansion tile", [] { return new ExpansionTile(QStringLiteral("Android")); }, QAccessible::Button,
                 "Android"},
        RoleCase{"icon button",
                 [] { return Kit::iconButton(QStringLiteral("content_copy"), QStringLiteral("Copy code")); },
                 QAccessible::Button, "Copy code"},
        RoleCase{"floating action button",
                 [] {
                     auto *fab = new FloatingActionButton(QStringLiteral("add"));
                     // The constructor receives only "add", which would be a poor thing to read
                     // aloud, so the tooltip has to supply the name.
                     fab->setToolTip(QStringLiteral("Create New Project"));
                     return fab;
                 },
                 QAccessible::Button, "Create New Project"},
        RoleCase{"busy button",
                 [] {
                     auto *button =
                         new BusyButton(QStringLiteral("Create Project"), QStringLiteral("Creating Project..."));
                     // Made busy before the name is read: the name must follow the label on show,
                     // not the idle "Create Project".
                     button->setBusy(true);
                     return button;
                 },
                 QAccessible::Button, "Creating Project..."},
        RoleCase{"device frame", [] { return new DeviceFrame; }, QAccessible::Grouping, "Phone preview, portrait"}));

// The same card is read before and after setClickable(), so role, focusable state and actions must
// be worked out from its current mode on each query and not fixed when the interface is first
// created.
TEST(KitAccessibility, ACardWithAnActionIsAButtonNamedByItsTextsThatPressesLikeAClick) {
    Card card;
    card.body()->addWidget(new QLabel(QStringLiteral("Shop")));
    card.body()->addWidget(new QLabel(QStringLiteral("com.acme.shop")));
    card.show();
    EXPECT_EQ(accessible(&card)->role(), QAccessible::Grouping);
    EXPECT_FALSE(offersPress(&card));
    EXPECT_FALSE(accessible(&card)->state().focusable);

    card.setClickable(true);
    EXPECT_EQ(accessible(&card)->role(), QAccessible::Button);
    // The label texts are joined in layout order with a comma and a space: "Shop" and
    // "com.acme.shop" give "Shop, com.acme.shop".
    EXPECT_EQ(name(&card), QStringLiteral("Shop, com.acme.shop"));
    EXPECT_TRUE(accessible(&card)->state().focusable);
    QSignalSpy clicked(&card, &Card::clicked);
    accessible(&card)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(clicked.count(), 1);
    // An explicitly set accessible name wins over the one joined from the labels, which are still
    // in the card.
    card.setAccessibleName(QStringLiteral("Open Shop"));
    EXPECT_EQ(name(&card), QStringLiteral("Open Shop"));
}

TEST(KitAccessibility, ClickableSurfacesTakeTheFocusAndClickOnSpaceAndEnter) {
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *card = new Card;
    card->setClickable(true);
    auto *tile = new ListTile(QStringLiteral("Ad Mob"));
    tile->setClickable(true);
    layout->addWidget(card);
    layout->addWidget(tile);
    window.show();
    // Focus within a window only takes effect while that window is active. Without this step and
    // the wait below, focusWidget() could be null and the Tab key would have no target.
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QSignalSpy cardClicks(card, &Card::clicked), tileClicks(tile, &ListTile::clicked);

    card->setFocus(Qt::TabFocusReason);
    QTest::keyClick(card, Qt::Key_Space);
    // Tab goes to whichever widget holds the focus, as a real key press would. The card was
    // created and laid out before the tile, so the tile comes next in the tab order.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), tile);
    QTest::keyClick(tile, Qt::Key_Return);
    QTest::keyClick(tile, Qt::Key_A); // not a click
    // Space is the card's one click and Return the tile's. Tab and the letter A must add nothing,
    // so both counts end at exactly 1.
    EXPECT_EQ(cardClicks.count(), 1);
    EXPECT_EQ(tileClicks.count(), 1);
}

TEST(KitAccessibility, StatesFollowTheWidgets) {
    ListTile tile(QStringLiteral("Overview"));
    tile.setClickable(true);
    tile.setSelected(true);
    EXPECT_TRUE(accessible(&tile)->state().selected);
    tile.setSelected(false);
    EXPECT_FALSE(accessible(&tile)->state().selected);

    ExpansionTile expansion(QStringLiteral("Android"));
    EXPECT_TRUE(accessible(&expansion)->state().collapsed);
    // The press is checked straight away with no wait, so the expanded state has to change inside
    // doAction(), even if the opening itself is animated.
    accessible(&expansion)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_TRUE(expansion.isExpanded());
    EXPECT_TRUE(accessible(&expansion)->state().expanded);

    MaterialSwitch toggle;
    toggle.setChecked(true);
    EXPECT_TRUE(accessible(&toggle)->state().checked);
}

TEST(KitAccessibility, ASwitchInAListTileIsNamedByTheTile) {
    ListTile tile(QStringLiteral("Enable Ads"));
    auto *toggle = new MaterialSwitch;
    tile.setTrailing(toggle);
    // The switch has no text of its own, so it borrows the title of the tile it sits in. The
    // second check, after setTitle(), shows that the title is looked up on each query and not
    // copied when the switch is attached.
    EXPECT_EQ(name(toggle), QStringLiteral("Enable Ads"));
    tile.setTitle(QStringLiteral("Enable Banner"));
    EXPECT_EQ(name(toggle), QStringLiteral("Enable Banner"));
    auto *badge = new Badge(QStringLiteral("Demo"));
    tile.setTrailing(badge);
    // A trailing widget with its own text keeps it: the badge stays "Demo" and does not become
    // "Enable Banner".
    EXPECT_EQ(name(badge), QStringLiteral("Demo"));
}

TEST(KitAccessibility, TabsAreSelectablePageTabsAndDropDownsGiveTheirValue) {
    TabBar tabs;
    tabs.addTab(QStringLiteral("Development"));
    tabs.addTab(QStringLiteral("Production"));
    tabs.setCurrentIndex(1);
    tabs.show();
    QAccessibleInterface *bar = accessible(&tabs);
    EXPECT_EQ(bar->role(), QAccessible::PageTabList);
    EXPECT_EQ(bar->text(QAccessible::Value), QStringLiteral("Production"));
    QList<QAccessibleInterface *> pages;
    // Only children with the PageTab role are collected, so any other child of the bar does not
    // upset the count or the indexes into pages.
    for (int i = 0; i < bar->childCount(); ++i)
        if (bar->child(i)->role() == QAccessible::PageTab) pages << bar->child(i);
    ASSERT_EQ(pages.size(), 2);
    EXPECT_EQ(pages[1]->text(QAccessible::Name), QStringLiteral("Production"));
    EXPECT_TRUE(pages[1]->state().selected);
    EXPECT_FALSE(pages[0]->state().selected);
    // The two tabs must be neighbours in the bar's child order, whatever index the first one has.
    EXPECT_EQ(bar->indexOfChild(pages[0]) + 1, bar->indexOfChild(pages[1]));
    // Pressing a page's own interface must change the bar's current index, here from 1 back to 0.
    pages[0]->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(tabs.currentIndex(), 0);

    DropDown dropDown;
    dropDown.addItems({QStringLiteral("Android"), QStringLiteral("iOS")});
    dropDown.setCurrentIndex(1);
    EXPECT_EQ(accessible(&dropDown)->role(), QAccessible::ComboBox);
    EXPECT_EQ(accessible(&dropDown)->text(QAccessible::Value), QStringLiteral("iOS"));
}

TEST(KitAccessibility, TheDeviceFrameLeadsToItsContent) {
    DeviceFrame frame;
    auto *content = new QLabel(QStringLiteral("Hello"));
    frame.setContent(content);
    frame.resize(400, 700);
    frame.show();
    QStringList names;
    // Walks the tree depth first. It is a std::function captured by reference because a lambda
    // held in an auto variable cannot call itself by name. The label is found only if each node on
    // the way down lists the next one as a child.
    std::function<void(QAccessibleInterface *)> collect = [&](QAccessibleInterface *node) {
        names << node->text(QAccessible::Name);
        for (int i = 0; i < node->childCount(); ++i) collect(node->child(i));
    };
    collect(accessible(&frame));
    EXPECT_TRUE(names.contains(QStringLiteral("Hello"))) << names.join(" | ").toStdString();
}

TEST(KitAccessibility, TheSnackBarIsAnAlertWhosePressRunsItsAction) {
    QWidget area;
    area.resize(600, 400);
    area.show();
    SnackBarHost *host = SnackBarHost::of(&area);
    int actions = 0;
    // The callback captures actions by reference, so the counter must outlive the message. One
    // press has to run the callback exactly once.
    host->showMessage(QStringLiteral("Saved"), SnackBarHost::Kind::Success, QStringLiteral("UNDO"), [&] { ++actions; });
    EXPECT_EQ(accessible(host)->role(), QAccessible::AlertMessage);
    EXPECT_EQ(name(host), QStringLiteral("Saved"));
    accessible(host)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(actions, 1);
}

/*
 * Tests the clickable card and list tile, the tile's trailing widget, the floating action button
 * and the badge in real, exposed windows. Clicks are counted with signal spies, and placement is
 * checked by comparing widget geometry with that of the host or target. Several checks follow a
 * move, resize or replacement directly, with no event processing between, so the widgets must
 * react within the call itself.
 */
#include "kit/badge.h"
#include "kit/card.h"
#include "kit/floating_action_button.h"
#include "kit/list_tile.h"
#include "kit/kit_test_support.h"

#include <QLabel>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// Clicks a clickable surface (card or list tile) and counts its clicked().
template <typename Surface>
int clicksAfterPressAndRelease(bool clickable, QPoint releaseOffset) {
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    // Allocated without a parent; adding it to the layout makes the window its owner, which
    // destroys it on return.
    auto *surface = new Surface(QStringLiteral("title"));
    surface->setClickable(clickable);
    layout->addWidget(surface);
    window.resize(300, 200);
    window.show();
    // -1 matches neither expected count, so a window that never appeared cannot pass as a surface
    // that was not clicked.
    if (!QTest::qWaitForWindowExposed(&window)) return -1;
    QSignalSpy clicked(surface, &Surface::clicked);
    const QPoint centre = surface->rect().center();
    QTest::mousePress(surface, Qt::LeftButton, {}, centre);
    // The release goes to the surface that took the press even when the point lies outside it. An
    // offset of 1000 by 1000 is well beyond the 300 by 200 window.
    QTest::mouseRelease(surface, Qt::LeftButton, {}, centre + releaseOffset);
    return int(clicked.count());
}

// Card has no title constructor; this gives it one for the shared helper.
class TitledCard : public Card {
public:
    explicit TitledCard(const QString &title) { body()->addWidget(new QLabel(title)); }
};

} // namespace

TEST(ClickableSurfaces, ClickOnlyWhenClickableAndReleasedInside) {
    const QPoint inside(0, 0), outside(1000, 1000);
    EXPECT_EQ(clicksAfterPressAndRelease<TitledCard>(true, inside), 1);
    EXPECT_EQ(clicksAfterPressAndRelease<TitledCard>(false, inside), 0);
    EXPECT_EQ(clicksAfterPressAndRelease<TitledCard>(true, outside), 0);
    EXPECT_EQ(clicksAfterPressAndRelease<ListTile>(true, inside), 1);
    EXPECT_EQ(clicksAfterPressAndRelease<ListTile>(false, inside), 0);
    EXPECT_EQ(clicksAfterPressAndRelease<ListTile>(true, outside), 0);
}

TEST(ListTile, TrailingWidgetSitsAtTheRightAndIsReplaced) {
    ListTile tile(QStringLiteral("analytics"), QStringLiteral("Analytics"));
    auto *badge = new Badge(QStringLiteral("Coming Soon"));
    tile.setTrailing(badge);
    tile.resize(280, tile.sizeHint().height());
    tile.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&tile));
    EXPECT_EQ(badge->parentWidget(), &tile);
    EXPECT_GT(badge->geometry().left(), tile.width() / 2);
    EXPECT_LE(badge->geometry().right(), tile.width());

    // The pointer must be null straight after the replacement, so the old badge has to be deleted
    // at once rather than on a later turn of the event loop.
    QPointer<Badge> old = badge;
    tile.setTrailing(new Badge(QStringLiteral("Demo")));
    EXPECT_TRUE(old.isNull());
}

TEST(FloatingActionButton, StaysAtTheHostsBottomRightAndOnlyTheCircleClicks) {
    QWidget host;
    host.resize(400, 300);
    auto *fab = new FloatingActionButton(QStringLiteral("add"));
    fab->placeBottomRight(&host, 16);
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    // The button's widget is larger than its circle by this margin, so the margin is taken off
    // before comparing. QRect::right() is left + width - 1, hence the + 1: in a host 400 wide the
    // circle has to end at 384.
    const int shadow = ThemeMetrics::fabShadowMargin;
    EXPECT_EQ(fab->geometry().right() - shadow + 1, 400 - 16);
    host.resize(640, 480);
    EXPECT_EQ(fab->geometry().right() - shadow + 1, 640 - 16);
    EXPECT_EQ(fab->geometry().bottom() - shadow + 1, 480 - 16);

    QSignalSpy clicked(fab, &QAbstractButton::clicked);
    QTest::mouseClick(fab, Qt::LeftButton, {}, QPoint(1, 1)); // in the shadow's corner
    EXPECT_EQ(clicked.count(), 0);
    QTest::mouseClick(fab, Qt::LeftButton, {}, fab->rect().center());
    EXPECT_EQ(clicked.count(), 1);
}

TEST(Badge, AttachedBadgeFollowsItsTargetsTopRightCorner) {
    QWidget parent;
    parent.resize(300, 200);
    auto *label = new QLabel(QStringLiteral("Pendrel"), &parent);
    // The label covers x 20 to 99 from y 40, so the badge must start beyond 99 and above 40. After
    // the move to (120, 90) the limits become 199 and 90.
    label->setGeometry(20, 40, 80, 24);
    auto *badge = new Badge(QStringLiteral("Pre-Beta"));
    badge->attachTo(label);
    parent.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&parent));
    EXPECT_EQ(badge->parentWidget(), &parent);
    EXPECT_TRUE(badge->isVisible());
    EXPECT_GT(badge->x(), label->geometry().right());
    EXPECT_LT(badge->y(), label->y());

    label->move(120, 90);
    EXPECT_GT(badge->x(), label->geometry().right());
    EXPECT_LT(badge->y(), label->y());
    EXPECT_GT(badge->geometry().bottom(), label->y()) << "it overlaps the corner a little";
    // The badge is a sibling of the label, not its child, so Qt does not hide it along with the
    // label.
    label->hide();
    EXPECT_FALSE(badge->isVisible());
}

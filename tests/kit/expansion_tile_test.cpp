/*
 * Opens and closes a tile by mouse and keyboard and checks that expanded state, signal, body
 * visibility and height agree. The state flips at once, while a visible tile's progress and height
 * catch up over time, so the first test polls for those. A hidden tile has no such delay.
 */
#include "kit/expansion_tile.h"
#include "kit/kit_test_support.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <gtest/gtest.h>

TEST(ExpansionTile, HeaderClickOpensAndClosesTheBody) {
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *tile = new ExpansionTile(QStringLiteral("Android Signing"));
    auto *field = new QLineEdit;
    tile->body()->addWidget(field);
    layout->addWidget(tile);
    layout->addStretch();
    window.resize(400, 400);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const int closedHeight = tile->height();
    EXPECT_FALSE(field->isVisible()) << "a closed body takes no focus";

    QSignalSpy changed(tile, &ExpansionTile::expandedChanged);
    // Ten pixels below the top edge lies in the header whether the tile is open or closed, so the
    // same point serves for both clicks.
    const QPoint header(tile->width() / 2, 10);
    QTest::mouseClick(tile, Qt::LeftButton, {}, header);
    EXPECT_TRUE(tile->isExpanded());
    ASSERT_EQ(changed.count(), 1);
    EXPECT_TRUE(changed.at(0).at(0).toBool());
    EXPECT_TRUE(waitUntil([&] { return tile->progress() == 1.0; }));
    EXPECT_TRUE(waitUntil([&] { return tile->height() >= closedHeight + field->height(); }));
    EXPECT_TRUE(field->isVisible());

    // A click inside the open body does not close it.
    QTest::mouseClick(tile, Qt::LeftButton, {}, QPoint(5, tile->height() - 3));
    EXPECT_TRUE(tile->isExpanded());

    QTest::mouseClick(tile, Qt::LeftButton, {}, header);
    EXPECT_FALSE(tile->isExpanded());
    EXPECT_TRUE(waitUntil([&] { return !field->isVisible(); }));
    EXPECT_TRUE(waitUntil([&] { return tile->height() == closedHeight; }));
    // One signal for opening and one for closing; the click inside the body added none.
    EXPECT_EQ(changed.count(), 2);
}

TEST(ExpansionTile, KeyboardTogglesAndSettingTheSameStateIsQuiet) {
    ExpansionTile tile(QStringLiteral("Section"));
    QSignalSpy changed(&tile, &ExpansionTile::expandedChanged);
    // A new tile is already closed, so this changes nothing and must not emit.
    tile.setExpanded(false);
    EXPECT_EQ(changed.count(), 0);
    QTest::keyClick(&tile, Qt::Key_Space);
    EXPECT_TRUE(tile.isExpanded());
    EXPECT_EQ(tile.progress(), 1.0) << "a hidden tile opens at once";
    QTest::keyClick(&tile, Qt::Key_Return);
    EXPECT_FALSE(tile.isExpanded());
    EXPECT_EQ(changed.count(), 2);
}

/*
 * Runs the same click, keyboard and disabled checks on the switch and the chip through their
 * common QAbstractButton interface, then tests what is particular to each. A parameter carries a
 * name and a factory, and each test builds its own control from it, so no checked state passes
 * from one test to another.
 */
#include "kit/filter_chip.h"
#include "kit/material_switch.h"
#include "kit/kit_test_support.h"

#include <QSignalSpy>
#include <functional>
#include <gtest/gtest.h>

namespace {

struct ToggleCase {
    const char *name;
    std::function<QAbstractButton *()> make;
};

// GoogleTest finds this overload by argument type and prints the case's name instead of the raw
// bytes of the struct.
void PrintTo(const ToggleCase &c, std::ostream *os) { *os << c.name; }

class ToggleControl : public ::testing::TestWithParam<ToggleCase> {};

} // namespace

TEST_P(ToggleControl, ClickFlipsTheStateAndEmitsOnce) {
    // The factory returns a control without a parent, so the test has to own it.
    std::unique_ptr<QAbstractButton> control(GetParam().make());
    control->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(control.get()));
    QSignalSpy clicked(control.get(), &QAbstractButton::clicked);

    QTest::mouseClick(control.get(), Qt::LeftButton, {}, control->rect().center());
    EXPECT_TRUE(control->isChecked());
    ASSERT_EQ(clicked.count(), 1);
    // The first index picks the emission, the second its argument: clicked(bool) must carry the
    // new state, true here and false after the space key.
    EXPECT_TRUE(clicked.at(0).at(0).toBool());

    QTest::keyClick(control.get(), Qt::Key_Space);
    EXPECT_FALSE(control->isChecked());
    ASSERT_EQ(clicked.count(), 2);
    EXPECT_FALSE(clicked.at(1).at(0).toBool());
}

TEST_P(ToggleControl, DisabledControlIgnoresClicks) {
    std::unique_ptr<QAbstractButton> control(GetParam().make());
    control->setEnabled(false);
    control->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(control.get()));
    QSignalSpy toggled(control.get(), &QAbstractButton::toggled);
    QTest::mouseClick(control.get(), Qt::LeftButton, {}, control->rect().center());
    EXPECT_FALSE(control->isChecked());
    EXPECT_EQ(toggled.count(), 0);
}

// Two tests over two cases give four runs. The names become part of the test names, so they must
// be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Kit, ToggleControl,
                         ::testing::Values(ToggleCase{"MaterialSwitch", [] { return new MaterialSwitch; }},
                                           ToggleCase{"FilterChip",
                                                      [] { return new FilterChip(QStringLiteral("Freezed")); }}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(MaterialSwitch, ThumbSlidesToTheNewPositionAndJumpsWhileHidden) {
    MaterialSwitch hidden;
    hidden.setChecked(true);
    EXPECT_EQ(hidden.progress(), 1.0) << "a hidden switch has nothing to animate";

    MaterialSwitch shown;
    shown.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&shown));
    shown.setChecked(true);
    // Read before the event loop gets a turn, so an animated change cannot have reached its end
    // yet.
    EXPECT_LT(shown.progress(), 1.0) << "the change should animate";
    EXPECT_TRUE(waitUntil([&] { return shown.progress() == 1.0; }));
}

TEST(FilterChip, GrowsToMakeRoomForTheCheckMarkWhenSelected) {
    FilterChip chip(QStringLiteral("Pagination"));
    const int plain = chip.sizeHint().width();
    chip.setChecked(true);
    EXPECT_GT(chip.sizeHint().width(), plain);
    EXPECT_EQ(chip.sizeHint().height(), ThemeMetrics::chipHeight);
}

/*
 * Checks a row of tabs too wide for its strip. A tab is in view when its rectangle, shifted by the
 * tab bar's position, fits within the width of the tab area. The strip starts narrow, so changing
 * the current tab or clicking a scroll button moves the bar, and ends wide enough for every title.
 */
#include "kit/kit_test_support.h"
#include "kit/sliding_tab_strip.h"
#include "kit/tab_bar.h"

#include <QToolButton>
#include <gtest/gtest.h>

TEST(SlidingTabStripTest, TabsThatDoNotFitSlideAndTheCurrentOneIsAlwaysInView) {
    SlidingTabStrip strip;
    TabBar *tabs = strip.tabs();
    for (const char *title :
         {"Model", "Repository", "Providers", "HTTP Service", "API Types", "Form Widget", "List Widget"})
        tabs->addTab(QString::fromLatin1(title));
    const auto inView = [&](int tab) {
        const QRect shown = tabs->tabRect(tab).translated(tabs->pos());
        return shown.left() >= 0 && shown.right() < strip.tabArea()->width();
    };
    strip.resize(400, strip.sizeHint().height()); // seven titles in a narrow row
    strip.show();
    QCoreApplication::processEvents();
    ASSERT_TRUE(strip.scrollRightButton()->isVisible());
    EXPECT_FALSE(strip.scrollLeftButton()->isEnabled());
    // The last tab, the first, then one between, so the row has to slide both ways.
    for (const int tab : {6, 0, 4}) {
        tabs->setCurrentIndex(tab);
        QCoreApplication::processEvents();
        EXPECT_TRUE(inView(tab)) << tab;
    }
    tabs->setCurrentIndex(0);
    // No events are processed before the checks, so the row must have moved by the time click()
    // returns.
    strip.scrollRightButton()->click();
    EXPECT_FALSE(inView(0));
    EXPECT_TRUE(strip.scrollLeftButton()->isEnabled());

    // A current tab set without signals is brought into view when asked.
    {
        const QSignalBlocker quiet(tabs);
        tabs->setCurrentIndex(6);
    }
    strip.bringCurrentTabIntoView();
    EXPECT_TRUE(inView(6));

    strip.resize(2400, strip.height()); // room for every title: no buttons, nothing slid
    QCoreApplication::processEvents();
    EXPECT_FALSE(strip.scrollRightButton()->isVisible());
    EXPECT_TRUE(inView(0) && inView(6));
}

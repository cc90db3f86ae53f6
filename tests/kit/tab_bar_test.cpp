#include "kit/kit_test_support.h"
#include "kit/tab_bar.h"

#include <gtest/gtest.h>

namespace {

// The colour along the bottom edge of a tab, at its middle.
QRgb underline(TabBar &bar, int tab) {
    const QImage image = bar.grab().toImage();
    const QRect rect = bar.tabRect(tab);
    return image.pixel(rect.center().x(), rect.bottom());
}

} // namespace

// The current tab, and only it, stands on the line in the theme's secondary
// colour; the keyboard focus adds a tint behind it.
TEST(TabBarTest, TheLineFollowsTheCurrentTabInEitherTheme) {
    for (const ThemeData &theme : {AppTheme::lightTheme(), AppTheme::darkTheme()}) {
        ThemeScope scope(theme);
        const QRgb secondary = theme.colors.secondary.rgb();
        TabBar bar;
        for (const char *title : {"Model", "Repository", "Providers"}) bar.addTab(QString::fromLatin1(title));
        bar.resize(bar.sizeHint());
        bar.show();
        for (int current : {0, 2, 1}) {
            bar.setCurrentIndex(current);
            for (int tab = 0; tab < bar.count(); ++tab)
                EXPECT_EQ(underline(bar, tab) == secondary, tab == current)
                    << "tab " << tab << " with tab " << current << " current, dark " << theme.colors.dark;
        }
        const QRect current = bar.tabRect(1);
        const QRgb unfocused = bar.grab().toImage().pixel(current.topLeft());
        bar.activateWindow();
        bar.setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(waitUntil([&] { return bar.hasFocus(); }));
        const QImage focused = bar.grab().toImage();
        EXPECT_NE(focused.pixel(current.topLeft()), unfocused);
        EXPECT_EQ(focused.pixel(bar.tabRect(0).topLeft()), unfocused); // behind the current tab only
    }
}

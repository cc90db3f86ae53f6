#include "kit/kit_sheet.h"
#include "kit/kit_test_support.h"

#include <gtest/gtest.h>

// Every kit piece must paint in both looks; a piece that fails to draw, or a
// look that is not applied, shows up as a flat or identical image.
TEST(KitSheet, RendersEveryPieceInBothThemes) {
    QImage images[2];
    int i = 0;
    for (const ThemeData *theme : {&AppTheme::lightTheme(), &AppTheme::darkTheme()}) {
        ThemeScope scope(*theme);
        KitSheet sheet;
        sheet.resize(1500, 1060);
        sheet.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&sheet));
        images[i] = sheet.grab().toImage();
        ASSERT_FALSE(images[i].isNull());
        EXPECT_GT(distinctColours(images[i]), 200) << (theme->colors.dark ? "dark" : "light") << " sheet looks blank";
        // The background is the theme's screen colour.
        EXPECT_EQ(images[i].pixelColor(2, 2).rgb(), theme->colors.scaffold.rgb());
        ++i;
    }
    EXPECT_NE(images[0], images[1]);
}

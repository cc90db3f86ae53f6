/*
 * Measures what the application theme does to fonts and button borders, using real font metrics
 * and grabbed pixels. The two font tests guard opposite sides of one arrangement: emoji must reach
 * the colour font, while spaces and digits must stay with the text font. Both skip their
 * measurements where the emoji font is missing. Each test applies its look through a ThemeScope,
 * which restores the light look when it ends.
 */
#include "kit/card.h"
#include "kit/kit.h"
#include "kit/kit_test_support.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

TEST(AppTheme, EmojiFallBackToTheColourEmojiFont) {
    ThemeScope light(AppTheme::lightTheme());
    const QFont font = QApplication::font();
    EXPECT_TRUE(font.families().contains(AppTheme::emojiFontFamily));
    EXPECT_TRUE(QFont::substitutes(font.family()).contains(AppTheme::emojiFontFamily, Qt::CaseInsensitive))
        << font.family().toStdString() << " -> " << QFont::substitutes(font.family()).join(u',').toStdString();
    if (!QFontDatabase::families().contains(AppTheme::emojiFontFamily))
        GTEST_SKIP() << "the colour emoji font (fonts-noto-color-emoji) is not installed";

    QLabel label(QStringLiteral("🚀🎉❌"));
    label.adjustSize();
    const QImage image = label.grab().toImage();
    int coloured = 0; // a missing glyph is a grey box; the emoji are in colour
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // Greys have saturation 0, so plain text and missing-glyph boxes do not count. The
            // value limit drops near-black edges: (20, 0, 0) has full saturation but a value of
            // only 20.
            if (c.saturation() > 120 && c.value() > 80) ++coloured;
        }
    EXPECT_GT(coloured, 30);
}

// The emoji font has its own space and digits (keycap bases): ordinary text
// must still take them from the text font, or words and numbers spread apart.
TEST(AppTheme, TextKeepsItsOwnFontForSpacesAndDigits) {
    ThemeScope light(AppTheme::lightTheme());
    if (!QFontDatabase::families().contains(AppTheme::emojiFontFamily))
        GTEST_SKIP() << "the colour emoji font (fonts-noto-color-emoji) is not installed";
    const QFont font = QApplication::font();
    EXPECT_NE(QFontInfo(font).family().toStdString(), AppTheme::emojiFontFamily.toStdString());
    QFont textOnly(QFontInfo(font).family());
    // pixelSize() is -1 for a font sized in points, so this comparison needs the application font
    // to be sized in pixels.
    textOnly.setPixelSize(font.pixelSize());
    for (const QString &text : {QStringLiteral("See Details"), QStringLiteral("Project 12")})
        EXPECT_EQ(QFontMetrics(font).horizontalAdvance(text), QFontMetrics(textOnly).horizontalAdvance(text))
            << text.toStdString();
}

// On a light card an outlined button's border must stand out from the card.
TEST(AppTheme, OutlinedButtonsOnACardHaveAVisibleBorder) {
    for (const ThemeData *theme : {&AppTheme::lightTheme(), &AppTheme::darkTheme()}) {
        ThemeScope scope(*theme);
        Card card;
        QPushButton *choose = Kit::button(QStringLiteral("Choose"), Kit::ButtonKind::Outlined);
        card.body()->addWidget(choose);
        card.resize(300, 120);
        card.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&card));
        const QImage image = card.grab().toImage();
        // The middle of the button's top edge, clear of any rounded corners. Card coordinates are
        // used as image pixels, which holds at a device pixel ratio of 1.
        const QPoint edge = choose->mapTo(&card, QPoint(choose->width() / 2, 0));
        const QColor border = image.pixelColor(edge);
        const QColor face = theme->colors.card;
        // Lightness runs from 0 to 255, and the border may be darker or lighter than the card: 255
        // against 200 differs by 55 and passes, 255 against 230 by 25 and fails.
        const int difference = std::abs(border.lightness() - face.lightness());
        EXPECT_GE(difference, 40) << (theme == &AppTheme::lightTheme() ? "light" : "dark") << ": border "
                                  << border.name().toStdString() << " on " << face.name().toStdString();
    }
}

#include "kit/icon_outlines.h"
#include "kit/icons.h"
#include "kit/kit.h"
#include "kit/kit_test_support.h"

#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// The horizontal extent of the pixels that carry ink.
int inkWidth(const QImage &image) {
    int left = image.width(), right = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) > 0) left = qMin(left, x), right = qMax(right, x);
    return right < left ? 0 : right - left + 1;
}

} // namespace

// The font must turn the name into one glyph; without ligatures the word
// "folder" would be drawn as six letters, far wider than the glyph box.
TEST(Icons, NamesRenderAsSingleGlyphs) {
    for (const char *name : {"folder", "dashboard", "settings", "analytics", "add", "dark_mode", "light_mode", "cloud",
                             "cloud_done", "folder_open", "arrow_forward", "arrow_back", "upload", "image"}) {
        const QImage image = Icons::pixmap(QString::fromLatin1(name), 48, Qt::black).toImage();
        const int width = inkWidth(image);
        EXPECT_GT(width, 10) << name << " drew nothing";
        EXPECT_LE(width, 48) << name << " was drawn as text, not as a glyph";
    }
}

// Pixmaps are kept for reuse; each must still be the one asked for.
TEST(Icons, EachNameSizeColourAndPixelRatioGetsItsOwnPixmap) {
    const QImage add = Icons::pixmap(QStringLiteral("add"), 24, Qt::black).toImage();
    EXPECT_NE(Icons::pixmap(QStringLiteral("folder"), 24, Qt::black).toImage(), add);
    EXPECT_EQ(Icons::pixmap(QStringLiteral("add"), 32, Qt::black).size(), QSize(32, 32));
    const QPixmap sharp = Icons::pixmap(QStringLiteral("add"), 24, Qt::black, 2.0);
    EXPECT_EQ(sharp.size(), QSize(48, 48));
    EXPECT_EQ(sharp.devicePixelRatio(), 2.0);
    EXPECT_EQ(inkColour(Icons::pixmap(QStringLiteral("add"), 24, Qt::red).toImage()).rgb(), QColor(Qt::red).rgb());
    EXPECT_EQ(Icons::pixmap(QStringLiteral("add"), 24, Qt::black).toImage(), add);
}

TEST(Icons, ThemedIconFollowsThemeSwitchWithoutRecreation) {
    const QIcon icon = Icons::icon(QStringLiteral("add"), &ThemeColors::onBackground);
    QColor light, dark;
    {
        ThemeScope scope(AppTheme::lightTheme());
        light = inkColour(icon.pixmap(32).toImage());
    }
    {
        ThemeScope scope(AppTheme::darkTheme());
        dark = inkColour(icon.pixmap(32).toImage());
    }
    EXPECT_EQ(light.rgb(), AppTheme::lightTheme().colors.onBackground.rgb());
    EXPECT_EQ(dark.rgb(), AppTheme::darkTheme().colors.onBackground.rgb());
}

TEST(Icons, ButtonIconTakesItsKindsColourAndMutesWhenDisabled) {
    ThemeScope scope(AppTheme::lightTheme());
    const ThemeColors &c = AppTheme::lightTheme().colors;
    QPushButton *button = Kit::button(QStringLiteral("Create"), Kit::ButtonKind::Primary, QStringLiteral("add"));
    EXPECT_EQ(button->property("kind").toString(), QStringLiteral("primary"));
    EXPECT_EQ(inkColour(button->icon().pixmap(24).toImage()).rgb(), c.onPrimary.rgb());
    EXPECT_EQ(inkColour(button->icon().pixmap(24, QIcon::Disabled).toImage()).rgb(), c.mutedText.rgb());
    delete button;
}

// The fast lookup by codepoint must find the very glyph that shaping the name
// finds, placed the same way; a wrong entry or offset would show here.
TEST(Icons, CodepointLookupMatchesShapingTheName) {
    for (const char *name : {"folder", "arrow_forward", "arrow_back", "check", "check_circle", "close", "dark_mode",
                             "image", "refresh", "rocket_launch", "terminal", "expand_more", "error"}) {
        const QString icon = QString::fromLatin1(name);
        const std::optional<QPainterPath> fast = IconOutlines::byCodepoint(icon);
        if (!fast) GTEST_SKIP() << "the icon font's package has no codepoint list here";
        const QPainterPath shaped = IconOutlines::byShaping(icon);
        ASSERT_FALSE(shaped.isEmpty()) << name;
        const QRectF a = fast->boundingRect(), b = shaped.boundingRect();
        EXPECT_NEAR(a.left(), b.left(), 0.01) << name;
        EXPECT_NEAR(a.top(), b.top(), 0.01) << name;
        EXPECT_NEAR(a.width(), b.width(), 0.01) << name;
        EXPECT_NEAR(a.height(), b.height(), 0.01) << name;
    }
}

#include "screens/settings/prerequisite_card.h"
#include "screens/settings/prerequisites_dashboard.h"
#include "support/screen_fixture.h"

#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

namespace {

// The height of the ink of a text drawn on a plain background: the rows of
// the grab whose pixels differ from the top-left (background) one.
int inkHeight(QWidget *widget) {
    const QImage image = widget->grab().toImage();
    const QRgb background = image.pixel(0, 0);
    int top = -1, bottom = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != background) {
                if (top < 0) top = y;
                bottom = y;
                break;
            }
    return top < 0 ? 0 : bottom - top + 1;
}

struct SettingsScreenTest : ScreenFixture {
    void SetUp() override {
        ScreenFixture::SetUp();
        window->router()->go("/settings");
        QCoreApplication::processEvents();
    }
    PrerequisitesDashboard *panel() const { return page()->findChild<PrerequisitesDashboard *>(); }
};

} // namespace

// The style sheet sets every widget's font size; the panel title must still
// be drawn large, as a user sees it, not only carry a large font property.
TEST_F(SettingsScreenTest, PrerequisitesTitleIsDrawnLargeAndBold) {
    QLabel *title = nullptr;
    for (QLabel *label : panel()->findChildren<QLabel *>())
        if (label->text() == "Development Prerequisites") title = label;
    ASSERT_NE(title, nullptr);
    QLabel body(QStringLiteral("Development Prerequisites"));
    body.adjustSize();
    body.show();
    QCoreApplication::processEvents();
    const int titleInk = inkHeight(title);
    const int bodyInk = inkHeight(&body);
    // "Development Prerequisites" spans ascender to descender: about 0.95 em.
    EXPECT_GE(titleInk, 20) << "body text ink: " << bodyInk;
    EXPECT_GT(title->sizeHint().width(), body.sizeHint().width() * 3 / 2);
}

// At 1280 px (and at the smallest window) every card is on screen without a
// sideways scroll: the cards wrap onto further lines.
TEST_F(SettingsScreenTest, EveryCardFitsTheWidthWithoutScrollingSideways) {
    for (const QSize size : {QSize(1280, 800), window->minimumSize()}) {
        SCOPED_TRACE(size.width());
        window->resize(size);
        window->router()->go("/");
        window->router()->go("/settings");
        // The cards show once the tools have been checked.
        QElapsedTimer checking;
        checking.start();
        while (panel()->isShowingSpinner() && checking.elapsed() < 20000) QTest::qWait(20);
        ASSERT_FALSE(panel()->isShowingSpinner());
        QTest::qWait(20);
        QScrollArea *area = panel()->cardArea();
        EXPECT_EQ(area->horizontalScrollBar()->maximum(), 0);
        const QRect visible = area->viewport()->rect();
        int lines = 0, lastTop = -1;
        for (const PrerequisiteCard *card : panel()->cards()) {
            const QRect placed(card->mapTo(area->viewport(), QPoint()), card->size());
            EXPECT_GE(placed.left(), visible.left());
            EXPECT_LE(placed.right(), visible.right()) << card->name().toStdString();
            if (placed.top() != lastTop) ++lines, lastTop = placed.top();
        }
        EXPECT_GT(lines, 1) << "seven cards of 200 px do not fit one line here";
    }
}

TEST_F(SettingsScreenTest, NoCardDescriptionIsCut) {
    ASSERT_FALSE(panel()->cards().isEmpty());
    for (const PrerequisiteCard *card : panel()->cards()) {
        const QStringList lines = card->descriptionLines();
        EXPECT_FALSE(lines.join(u' ').contains(QChar(0x2026))) << lines.join(u'|').toStdString();
        EXPECT_LE(lines.size(), 2);
    }
}

#include "screens/settings/prerequisite_card.h"
#include "screens/settings/prerequisites_dashboard.h"
#include "support/screen_fixture.h"

#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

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

TEST_F(SettingsScreenTest, AVerticalWheelScrollsTheCardRowSideways) {
    window->resize(window->minimumSize());
    QCoreApplication::processEvents();
    QScrollBar *bar = panel()->row()->horizontalScrollBar();
    ASSERT_GT(bar->maximum(), 0) << "the row must overflow at the smallest window size";
    QWidget *viewport = panel()->row()->viewport();
    const QPointF at(viewport->width() / 2.0, viewport->height() / 2.0);
    QWheelEvent down(at, viewport->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                     Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(viewport, &down);
    EXPECT_GT(bar->value(), 0);
    const int scrolled = bar->value();
    QWheelEvent up(at, viewport->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                   Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(viewport, &up);
    EXPECT_LT(bar->value(), scrolled);
}

TEST_F(SettingsScreenTest, NoCardDescriptionIsCut) {
    ASSERT_FALSE(panel()->cards().isEmpty());
    for (const PrerequisiteCard *card : panel()->cards()) {
        const QStringList lines = card->descriptionLines();
        EXPECT_FALSE(lines.join(u' ').contains(QChar(0x2026))) << lines.join(u'|').toStdString();
        EXPECT_LE(lines.size(), 2);
    }
}

/*
 * Drives the gallery's components one at a time with synthetic mouse and key input and checks
 * their state at chosen moments of their animations. A test mounts a component in the fixture's
 * host window, sends it an event, advances the hand-driven clock by some milliseconds and then
 * reads a scale, angle, offset or width. State that changes at once is checked before the clock
 * moves, and state that is animated after it. Signals are counted with spies, so a missing or a
 * repeated one fails the test.
 */
#include "manual_animation_driver.h"

#include "kit/progress_animator.h"
#include "screens/widget_preview_screen/components/animated_flip_card.h"
#include "screens/widget_preview_screen/components/animated_press_button.h"
#include "screens/widget_preview_screen/components/animated_search_bar.h"
#include "screens/widget_preview_screen/components/bouncing_icon_button.h"
#include "screens/widget_preview_screen/components/expandable_list_tile.h"
#include "screens/widget_preview_screen/components/expandable_tile_header.h"
#include "screens/widget_preview_screen/components/glyph_button.h"
#include "screens/widget_preview_screen/components/icon_animated_button.h"
#include "screens/widget_preview_screen/components/page_storage.h"
#include "screens/widget_preview_screen/components/pin_input.h"
#include "screens/widget_preview_screen/components/swipeable_card.h"
#include "screens/widget_preview_screen/components/tag_chip.h"
#include "screens/widget_preview_screen/components/tag_input.h"

#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace Gallery;

namespace {

// A shown host for one component, with the clock under the test's control.
class ComponentTest : public ::testing::Test {
protected:
    void SetUp() override {
        host.resize(500, 400);
        // A layout built with a widget as its parent installs itself there, and mount relies on
        // finding it.
        new QVBoxLayout(&host);
    }

    // Adding to the layout makes the host the component's parent, so the host deletes it with
    // itself. Processing events lets the layout give the component its real size before a test
    // aims the mouse at it or reads its width.
    template <typename T>
    T *mount(T *component) {
        host.layout()->addWidget(component);
        host.show();
        QCoreApplication::processEvents();
        return component;
    }

    // Declared before the host and therefore destroyed after it, so the clock outlives the
    // components the host deletes.
    ManualAnimationDriver clock;
    QWidget host;
};

TEST_F(ComponentTest, PressButtonsShrinkWhileHeldAndCancelWithoutClicking) {
    struct Case {
        PressScaleButton *button;
        double pressedScale;
    };
    auto *press = mount(new AnimatedPressButton("Press Me", "notifications", Qt::blue));
    auto *bounce = mount(new BouncingIconButton("add", Qt::green, 50));
    for (const Case &c : {Case{press, 0.95}, Case{bounce, 0.8}}) {
        QSignalSpy clicks(c.button, &QAbstractButton::clicked);
        QTest::mousePress(c.button, Qt::LeftButton);
        clock.advance(75);
        EXPECT_GT(c.button->scale(), c.pressedScale);
        EXPECT_LT(c.button->scale(), 1.0);
        clock.advance(100);
        EXPECT_DOUBLE_EQ(c.button->scale(), c.pressedScale);
        // The pointer leaves and lets go outside: a cancelled tap.
        QTest::mouseMove(c.button, QPoint(-40, -40));
        QTest::mouseRelease(c.button, Qt::LeftButton, {}, QPoint(-40, -40));
        clock.advance(200);
        EXPECT_DOUBLE_EQ(c.button->scale(), 1.0);
        EXPECT_EQ(clicks.count(), 0);
        // A completed tap scales back and clicks.
        QTest::mouseClick(c.button, Qt::LeftButton);
        clock.advance(200);
        EXPECT_EQ(clicks.count(), 1);
        EXPECT_DOUBLE_EQ(c.button->scale(), 1.0);
    }
}

TEST_F(ComponentTest, IconButtonShowsItsLabelOnlyWhileHeld) {
    auto *button = mount(new IconAnimatedButton("favorite", "Like", Qt::red));
    const int restWidth = button->sizeHint().width();
    EXPECT_FALSE(button->isLabelShown());
    QTest::mousePress(button, Qt::LeftButton);
    EXPECT_TRUE(button->isLabelShown());
    clock.advance(100);
    EXPECT_NEAR(button->progress(), 0.5, 0.02);
    clock.advance(150);
    EXPECT_GT(button->sizeHint().width(), restWidth);
    QTest::mouseRelease(button, Qt::LeftButton);
    // The label's flag drops at the release itself, while the width needs the clock to run before
    // it is back.
    EXPECT_FALSE(button->isLabelShown());
    clock.advance(250);
    EXPECT_EQ(button->sizeHint().width(), restWidth);
}

TEST_F(ComponentTest, FlipCardSwitchesFaceAtAQuarterTurnAndTurnsBack) {
    auto *card = mount(new AnimatedFlipCard(new QWidget, new QWidget));
    card->setFixedHeight(200);
    QTest::mouseClick(card, Qt::LeftButton);
    // isShowingFront tells which face the card is heading for and changes at the click; showsFront
    // tells which face is visible and follows the angle.
    EXPECT_FALSE(card->isShowingFront());
    // Ease-in-out is symmetric: half the time is exactly a quarter turn.
    clock.advance(199);
    EXPECT_LT(card->angle(), 1.570795);
    EXPECT_TRUE(card->showsFront());
    clock.advance(2);
    EXPECT_GE(card->angle(), 1.570795);
    EXPECT_FALSE(card->showsFront());
    clock.advance(250);
    EXPECT_NEAR(card->angle(), 3.14159, 1e-9);
    card->grab(); // paints the back

    QTest::mouseClick(card, Qt::LeftButton);
    EXPECT_TRUE(card->isShowingFront());
    // After 100 ms of about 400 the card has not yet come back past the quarter turn, so the back
    // stays visible.
    clock.advance(100);
    EXPECT_FALSE(card->showsFront());
    EXPECT_LT(card->angle(), 3.14159);
    clock.advance(350);
    EXPECT_DOUBLE_EQ(card->angle(), 0.0);
    EXPECT_TRUE(card->showsFront());
}

// The near edge of a turning face is taller than the face at rest; the card
// keeps room for it above and below, so no frame of the turn is cut off.
TEST_F(ComponentTest, FlipCardKeepsRoomForTheNearEdgeOfTheTurn) {
    // A solid pure red face can be found by colour in the grabbed image. Without
    // autoFillBackground the child would not paint its palette's window colour.
    const auto redFace = [] {
        auto *face = new QWidget;
        face->setAutoFillBackground(true);
        QPalette palette = face->palette();
        palette.setColor(QPalette::Window, Qt::red);
        face->setPalette(palette);
        return face;
    };
    auto *card = mount(new AnimatedFlipCard(redFace(), redFace()));
    static_cast<QVBoxLayout *>(host.layout())->addStretch(); // the card gets the height it asks for
    card->setFaceHeight(200);
    card->setFixedWidth(400);
    QCoreApplication::processEvents();
    EXPECT_EQ(card->faceRect().height(), 200);
    EXPECT_GT(card->height(), 200);

    QTest::mouseClick(card, Qt::LeftButton);
    clock.advance(180); // just short of a quarter turn: the near edge at its tallest
    ASSERT_TRUE(card->showsFront());
    const QImage image = card->grab().toImage();
    // Counts the red pixels column by column, since the near edge is one of the columns. The
    // starting values mean that an image with no red leaves tallest at 0 and fails the first
    // check.
    int tallest = 0, top = image.height(), bottom = -1;
    for (int x = 0; x < image.width(); ++x) {
        int painted = 0;
        for (int y = 0; y < image.height(); ++y)
            if (image.pixelColor(x, y) == QColor(Qt::red)) {
                ++painted;
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        tallest = std::max(tallest, painted);
    }
    EXPECT_GT(tallest, 200) << "the near edge grows while the card turns";
    EXPECT_GT(top, 0) << "cut off at the top";
    EXPECT_LT(bottom, image.height() - 1) << "cut off at the bottom";
}

TEST_F(ComponentTest, SwipeCountsOnlyFlingsFasterThanAThousandPixelsPerSecond) {
    struct Case {
        double dx;
        double velocity;
        int left, right;
    };
    // The limit is exclusive: 1000 counts for nothing and 1001 is a swipe. The last row drags 30
    // px left but is released at 2500 to the right and counts as right, so the velocity decides
    // the direction, not the offset.
    const std::vector<Case> cases = {
        {-120, -1000, 0, 0}, {-120, -1001, 1, 0}, {120, 1000, 0, 0}, {120, 1001, 0, 1}, {-30, 2500, 0, 1},
    };
    auto *card = mount(new SwipeableCard(new QWidget, new QWidget, new QWidget));
    card->setFixedHeight(72);
    QCoreApplication::processEvents();
    const double width = card->width();
    for (const Case &c : cases) {
        QSignalSpy left(card, &SwipeableCard::swipedLeft), right(card, &SwipeableCard::swipedRight);
        card->dragStart(200);
        card->dragUpdate(200 + c.dx);
        EXPECT_NEAR(card->offset(), c.dx / width, 1e-9);
        EXPECT_EQ(card->isSwipingLeft(), c.dx < 0);
        card->dragEnd(c.velocity);
        EXPECT_EQ(left.count(), c.left) << c.velocity;
        EXPECT_EQ(right.count(), c.right) << c.velocity;
        // Slides back from where it was let go, ease-out, over 300 ms.
        clock.advance(150);
        // The offset is a fraction of the width. Halfway through the slide an even speed would
        // leave half of it; ease-out must leave less than 35 percent, under 42 px for a drag of
        // 120.
        EXPECT_LT(std::abs(card->offset()), std::abs(c.dx / width) * 0.35);
        EXPECT_NE(card->offset(), 0.0);
        clock.advance(160);
        EXPECT_DOUBLE_EQ(card->offset(), 0.0);
    }
}

TEST_F(ComponentTest, SwipeFollowsTheMouseAndMeasuresTheReleaseSpeed) {
    auto *card = mount(new SwipeableCard(new QWidget, new QWidget, new QWidget));
    card->setFixedHeight(72);
    QCoreApplication::processEvents();
    QSignalSpy left(card, &SwipeableCard::swipedLeft);
    // Each event carries a timestamp chosen by the test, so the measured speed depends on the
    // given milliseconds and not on how fast the test runs. A release reports no button as held, a
    // press or move the left one.
    const auto send = [card](QEvent::Type type, double x, ulong ms) {
        QMouseEvent event(type, QPointF(x, 30), card->mapToGlobal(QPointF(x, 30)), Qt::LeftButton,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        event.setTimestamp(ms);
        QCoreApplication::sendEvent(card, &event);
    };
    // 200 px in 100 ms: 2,000 px/s to the left.
    send(QEvent::MouseButtonPress, 300, 1000);
    send(QEvent::MouseMove, 250, 1025);
    send(QEvent::MouseMove, 150, 1075);
    EXPECT_NEAR(card->offset(), -150 / double(card->width()), 1e-9);
    send(QEvent::MouseMove, 100, 1100);
    send(QEvent::MouseButtonRelease, 100, 1100);
    EXPECT_EQ(left.count(), 1);
    // The same drag held still for half a second before letting go.
    send(QEvent::MouseButtonPress, 300, 3000);
    send(QEvent::MouseMove, 100, 3100);
    send(QEvent::MouseButtonRelease, 100, 3600);
    EXPECT_EQ(left.count(), 1);
}

TEST_F(ComponentTest, PinInputMovesFocusAlongAndCompletesOnce) {
    auto *pin = mount(new PinInput(4));
    QSignalSpy completed(pin, &PinInput::completed);
    pin->box(0)->setFocus();
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(pin->box(i)->hasFocus()) << i;
        // Types 1, 2, 3 and 4; the check before each key makes sure that the previous one moved
        // the focus on.
        QTest::keyClick(pin->box(i), char('1' + i));
    }
    ASSERT_EQ(completed.count(), 1);
    EXPECT_EQ(completed.at(0).at(0).toString(), "1234");
    EXPECT_TRUE(pin->box(3)->hasFocus());
    QTest::keyClick(pin->box(3), '9'); // the box holds one character
    EXPECT_EQ(pin->box(3)->text(), "4");
    EXPECT_EQ(completed.count(), 1);
    // Clearing does not move back.
    QTest::keyClick(pin->box(3), Qt::Key_Backspace);
    EXPECT_EQ(pin->box(3)->text(), "");
    EXPECT_TRUE(pin->box(3)->hasFocus());
    EXPECT_EQ(completed.count(), 1);
}

TEST_F(ComponentTest, TagInputAddsExactNewTagsAndDeletesTheFirstOccurrence) {
    auto *input = mount(new TagInput({"Flutter", "Dart", "Flutter"}, "Add tag..."));
    QSignalSpy changed(input, &TagInput::tagsChanged);
    struct Case {
        QString text;
        QStringList tags;
        QString leftInField;
    };
    // The cases share one input, so each list builds on the one before. A refused duplicate leaves
    // its text in the field, dart differs from Dart by case, and the spaces around Go are kept.
    const std::vector<Case> cases = {
        {"", {"Flutter", "Dart", "Flutter"}, ""},
        {"Dart", {"Flutter", "Dart", "Flutter"}, "Dart"},
        {"dart", {"Flutter", "Dart", "Flutter", "dart"}, ""},
        {" Go ", {"Flutter", "Dart", "Flutter", "dart", " Go "}, ""},
    };
    // The trailing underscore matters, as Qt by default defines signals as a macro.
    int signals_ = 0;
    for (const Case &c : cases) {
        input->field()->clear();
        QTest::keyClicks(input->field(), c.text);
        QTest::keyClick(input->field(), Qt::Key_Return);
        EXPECT_EQ(input->tags(), c.tags) << c.text.toStdString();
        EXPECT_EQ(input->field()->text(), c.leftInField);
        // Only an accepted tag clears a field that had text, so the expected total goes 0, 0, 1, 2
        // over the four cases.
        if (c.leftInField.isEmpty() && !c.text.isEmpty()) ++signals_;
        EXPECT_EQ(changed.count(), signals_);
    }
    // Deleting the second "Flutter" chip removes the first "Flutter".
    TagChip *last = nullptr;
    for (TagChip *chip : input->chips())
        if (chip->tag() == "Flutter") last = chip;
    ASSERT_NE(last, nullptr);
    QCoreApplication::processEvents();
    QTest::mouseClick(last, Qt::LeftButton, {}, last->deleteRect().center());
    // Had the clicked chip's own entry gone, the list would start with Flutter, Dart instead.
    EXPECT_EQ(input->tags(), QStringList({"Dart", "Flutter", "dart", " Go "}));
    EXPECT_EQ(changed.count(), signals_ + 1);
}

TEST_F(ComponentTest, SearchBarShowsItsFieldOnlyAboveAHundredPixels) {
    auto *bar = mount(new AnimatedSearchBar("Search...", 300));
    EXPECT_DOUBLE_EQ(bar->animatedWidth(), 50);
    // The widget is 2 px wider than its animated width, both closed (50 and 52) and open (300 and
    // 302).
    EXPECT_EQ(bar->width(), 52);
    EXPECT_FALSE(bar->isFieldShown());
    QTest::mouseClick(bar->toggleButton(), Qt::LeftButton);
    EXPECT_EQ(bar->toggleButton()->icon(), "close");
    // Both flags gather breaches over the steps of the opening and the closing, so a single wrong
    // step fails the test at the end.
    bool shownAtOrBelow100 = false, hiddenAbove100 = false;
    for (int t = 0; t <= 320; t += 10) {
        clock.advance(10);
        shownAtOrBelow100 |= bar->isFieldShown() && bar->animatedWidth() <= 100;
        hiddenAbove100 |= !bar->isFieldShown() && bar->animatedWidth() > 100;
    }
    EXPECT_DOUBLE_EQ(bar->animatedWidth(), 300);
    EXPECT_EQ(bar->width(), 302);
    QTest::mouseClick(bar->toggleButton(), Qt::LeftButton);
    for (int t = 0; t <= 320; t += 10) {
        clock.advance(10);
        shownAtOrBelow100 |= bar->isFieldShown() && bar->animatedWidth() <= 100;
        hiddenAbove100 |= !bar->isFieldShown() && bar->animatedWidth() > 100;
    }
    EXPECT_FALSE(shownAtOrBelow100);
    EXPECT_FALSE(hiddenAbove100);
    EXPECT_FALSE(bar->isFieldShown());
    EXPECT_EQ(bar->toggleButton()->icon(), "search");
}

TEST_F(ComponentTest, ExpandableTileTurnsGrowsAndKeepsItsStateInPageStorage) {
    // The host owns the storage, so it outlives the tiles that the test deletes and can hand their
    // state to the next one.
    new PageStorage(&host);
    const auto build = [] {
        return new ExpandableListTile("Expandable Item", "Click to expand", "folder",
                                      {new QLabel("Sub-item 1"), new QLabel("Sub-item 2")});
    };
    auto *tile = mount(build());
    const int closed = tile->sizeHint().height();
    QTest::mouseClick(tile->header(), Qt::LeftButton);
    clock.advance(100);
    EXPECT_NEAR(tile->progress(), 0.5, 0.02); // no curve
    clock.advance(120);
    EXPECT_DOUBLE_EQ(tile->progress(), 1.0);
    EXPECT_GT(tile->sizeHint().height(), closed);

    delete tile; // the list is rebuilt: the tile in the same place opens at once
    auto *again = mount(build());
    EXPECT_TRUE(again->isExpanded());
    EXPECT_DOUBLE_EQ(again->progress(), 1.0);
    QTest::mouseClick(again->header(), Qt::LeftButton);
    clock.advance(250);
    delete again;
    // The closed state is stored too: this third tile would otherwise open from what the first one
    // left.
    EXPECT_FALSE(mount(build())->isExpanded());
}

} // namespace

// Frame cost of the gallery's animated components: each runs its whole
// animation inside the tablet frame, shown as a window at 2x device pixel
// ratio. A frame is what the user waits for: the clock step that moves the
// animation, the layout it triggers, and Qt's repaint of the region that
// changed into the window's backing store. Printed beside the cost of
// repainting a plain QWidget window of the same size in the same run, with
// the share of the window each frame repainted. Budget: median < 8 ms,
// worst < 16 ms.
//   QT_QPA_PLATFORM=offscreen bench_gallery
// GALLERY_BENCH_ONLY=<name> runs the components whose name starts so;
// GALLERY_BENCH_FRAMES=1 also prints each frame's time and repainted share.
#include "goal_line.h"
#include "manual_animation_driver.h"

#include "screens/widget_preview_screen/components/animated_flip_card.h"
#include "screens/widget_preview_screen/components/animated_press_button.h"
#include "screens/widget_preview_screen/components/animated_search_bar.h"
#include "screens/widget_preview_screen/components/bouncing_icon_button.h"
#include "screens/widget_preview_screen/components/expandable_list_tile.h"
#include "screens/widget_preview_screen/components/swipeable_card.h"
#include "screens/widget_preview_screen/examples/widget_catalogue.h"
#include "screens/widget_preview_screen/models/preview_device.h"
#include "screens/widget_preview_screen/widgets/device_preview.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QPaintEvent>
#include <QTest>
#include <utility>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

constexpr int kFrameMs = 16;
constexpr double kMedianBudgetMs = 8.0;
constexpr double kWorstBudgetMs = 16.0;

struct Stats {
    double median = 0, worst = 0;
};

Stats stats(std::vector<double> ms) {
    std::sort(ms.begin(), ms.end());
    return {ms[ms.size() / 2], ms.back()};
}

// Sums, per frame, the area of the window that paint events cover (each
// widget's region mapped into the window, overlaps counted once per widget
// level: an upper bound of what was repainted).
class PaintedArea : public QObject {
public:
    explicit PaintedArea(QWidget *window) : m_window(window) { qApp->installEventFilter(this); }
    ~PaintedArea() override { qApp->removeEventFilter(this); }

    QRegion take() { return std::exchange(m_region, QRegion()); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        auto *widget = qobject_cast<QWidget *>(watched);
        if (event->type() == QEvent::Paint && widget && widget->window() == m_window)
            m_region += static_cast<QPaintEvent *>(event)->region().translated(widget->mapTo(m_window, QPoint()));
        return false;
    }

private:
    QWidget *m_window;
    QRegion m_region;
};

double areaOf(const QRegion &region) {
    double area = 0;
    for (const QRect &r : region) area += double(r.width()) * r.height();
    return area;
}

// One frame as Qt shows it: whatever is posted (layout, repaint requests,
// the device view's collection of what changed in its scaled screen) is
// delivered, and the window's dirty region is painted into its backing
// store.
double frameMs(const std::function<void()> &change) {
    QElapsedTimer timer;
    timer.start();
    change();
    for (int hop = 0; hop < 3; ++hop) QCoreApplication::sendPostedEvents();
    return double(timer.nsecsElapsed()) / 1e6;
}

const WidgetExample *find(const std::vector<WidgetCategory> &catalogue, const QString &title) {
    for (const WidgetCategory &category : catalogue)
        for (const WidgetExample &example : category.examples)
            if (example.title == title) return &example;
    return nullptr;
}

struct Scenario {
    const char *name;
    QString title;  // the gallery entry that holds the component
    int durationMs; // the whole animation
    // Starts the animation on the previewed component; `step` is called
    // before each frame (for the moving backdrop).
    std::function<void(QWidget *component)> start;
    std::function<void(QWidget *component, int frame)> step;
};

template <typename T>
T *inside(QWidget *component) {
    if (auto *self = qobject_cast<T *>(component)) return self;
    return component->findChild<T *>();
}

// Presses (and with `release`, releases) the mouse on the middle of
// `target` as a user does: on the device view that shows the screen scaled,
// which hands the press on to the component. The pointer comes onto the
// screen first and rests there a moment (the screen's repaint for the
// pointer entering it is not part of the press).
void touch(QWidget *target, bool release) {
    QWidget *root = target->window();
    auto *view = root->graphicsProxyWidget()->scene()->views().value(0);
    const QPoint at = view->mapFromScene(QPointF(target->mapTo(root, target->rect().center())));
    QTest::mouseMove(view->viewport(), at);
    QTest::qWait(50);
    QTest::mousePress(view->viewport(), Qt::LeftButton, {}, at);
    if (release) QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, at);
}

} // namespace

int main(int argc, char **argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_SCALE_FACTOR", "2");
    QApplication app(argc, argv);
    ManualAnimationDriver clock;
    const std::vector<WidgetCategory> catalogue = widgetCatalogue();

    const std::vector<Scenario> scenarios = {
        {"press",
         "Animated Press Button",
         150,
         [](QWidget *c) { touch(inside<Gallery::AnimatedPressButton>(c), false); },
         {}},
        {"bounce",
         "Bouncing Icon Button",
         150,
         [](QWidget *c) { touch(inside<Gallery::BouncingIconButton>(c), false); },
         {}},
        {"flip", "Flip Card", 400, [](QWidget *c) { touch(inside<Gallery::AnimatedFlipCard>(c), true); }, {}},
        {"swipe return",
         "Swipeable List Tile",
         300,
         [](QWidget *c) {
             auto *card = inside<Gallery::SwipeableCard>(c);
             card->dragStart(300);
             card->dragUpdate(120);
             card->dragEnd(0);
         },
         {}},
        {"search expand", "Search Bar", 300, [](QWidget *c) { inside<Gallery::AnimatedSearchBar>(c)->toggle(); }, {}},
        {"expandable tile",
         "Expandable List Tile",
         200,
         [](QWidget *c) { inside<Gallery::ExpandableListTile>(c)->toggle(); },
         {}},
        {"glass over moving backdrop", "Glass Card", 500, [](QWidget *) {},
         [](QWidget *c, int frame) {
             // The gradient box under the glass slides to and fro.
             QWidget *backdrop = c->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly).value(0);
             if (backdrop) backdrop->move((frame % 20) * 6 - 60, backdrop->y());
         }},
    };

    double worstMedian = 0;
    double worstFrame = 0;
    std::printf("%-28s %10s %10s %10s %12s %8s\n", "component", "median ms", "worst ms", "repainted", "plain ms",
                "ratio");
    for (const Scenario &s : scenarios) {
        if (!qEnvironmentVariable("GALLERY_BENCH_ONLY", s.name).startsWith(s.name)) continue;
        // The plain window comes first: showing it later would take the
        // focus from the preview, whose repaint for that would land in the
        // first frame.
        QWidget plain;
        plain.setAutoFillBackground(true);
        plain.resize(1000, 1300);
        plain.show();

        DevicePreview preview;
        preview.resize(plain.size());
        preview.present(find(catalogue, s.title), PreviewDevice::all().front(), false, false);
        preview.show();
        preview.activateWindow();
        // The preview settles (layouts, the scene's first look-ups) before
        // the user touches it, as it does on screen between two clicks.
        QTest::qWait(100);
        QWidget *component = preview.screen()->component();
        frameMs([&preview] { preview.repaint(); }); // warm caches
        // One ordinary update cycle through the device view: its first one
        // after the screen is built repaints the whole screen, as on screen
        // right after an entry is chosen, long before the user's touch.
        component->update();
        QTest::qWait(50);

        PaintedArea painted(&preview);
        painted.take();
        std::vector<double> plainTimes, times, shares;
        s.start(component);
        const int frames = s.durationMs / kFrameMs + 2;
        for (int f = 0; f < frames; ++f) {
            times.push_back(frameMs([&] {
                clock.advance(kFrameMs);
                if (s.step) s.step(component, f);
            }));
            shares.push_back(areaOf(painted.take()) / (double(preview.width()) * preview.height()));
            plainTimes.push_back(frameMs([&plain] { plain.update(); }));
        }
        if (qEnvironmentVariableIsSet("GALLERY_BENCH_FRAMES"))
            for (size_t i = 0; i < times.size(); ++i) std::printf("  %.3f %.3f\n", times[i], shares[i]);
        const Stats frame = stats(times), base = stats(plainTimes);
        std::printf("%-28s %10.3f %10.3f %9.0f%% %12.3f %7.1fx\n", s.name, frame.median, frame.worst,
                    100 * stats(shares).median, base.median, frame.median / std::max(base.median, 1e-6));
        worstMedian = std::max(worstMedian, frame.median);
        worstFrame = std::max(worstFrame, frame.worst);
    }
    const bool medianWithin =
        GoalLine::atMost("gallery animations, highest median frame", worstMedian, kMedianBudgetMs, " ms");
    const bool worstWithin = GoalLine::atMost("gallery animations, worst frame", worstFrame, kWorstBudgetMs, " ms");
    return medianWithin && worstWithin ? 0 : 1;
}

// The code generator screen against the generator alone, on a generated
// 215 KB sample, and the code view on a 1 MB output. Prints each figure
// beside a baseline measured in the same run. (The screens themselves are
// rendered by test_codegen_screen when PENDREL_RENDER_DIR is set.)
#include "goal_line.h"
#include "generators/code_generator.h"
#include "generators/utils/json_schema_parser.h"
#include "kit/snack_bar_host.h"
#include "repositories/code_outputs.h"
#include "screens/codegen/code_display_widget.h"
#include "screens/codegen/code_generator_screen.h"
#include "screens/codegen/generated_code_view.h"
#include "theme/app_theme.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <functional>

using json = nlohmann::ordered_json;

namespace {

// A realistic API answer of about 215 KB: a page of orders with nested objects.
json sample() {
    json document = {{"page", 1}, {"total", 0}, {"orders", json::array()}};
    json &orders = document["orders"];
    for (int i = 0; i % 32 != 0 || document.dump(2).size() < 215 * 1024; ++i)
        orders.push_back(
            {{"id", i},
             {"number", "ORD-" + std::to_string(100000 + i)},
             {"total", 19.5 + i},
             {"paid", i % 2 == 0},
             {"note", nullptr},
             {"customer", {{"id", i * 7}, {"name", "Customer " + std::to_string(i)}, {"email", "c@example.com"}}},
             {"lines", json::array({{{"sku", "A-1"}, {"qty", 2}, {"price", 4.25}}})}});
    document["total"] = orders.size();
    return document;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

double timeMs(const std::function<void()> &work, int runs) {
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        work();
        times.push_back(t.nsecsElapsed() / 1e6);
    }
    return median(times);
}

// Counts paint events of the widgets it watches; a watched widget that has
// not painted by the next watch() (or missed()) is a miss.
class PaintCounter : public QObject {
public:
    void watch(QWidget *widget) {
        check();
        m_widget = widget;
        m_paints = 0;
        widget->installEventFilter(this);
    }
    bool missed() {
        check();
        return m_missed;
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (watched == m_widget && event->type() == QEvent::Paint) ++m_paints;
        return false;
    }

private:
    void check() {
        if (!m_widget) return;
        m_widget->removeEventFilter(this);
        m_missed = m_missed || m_paints == 0;
        m_widget = nullptr;
    }
    QWidget *m_widget = nullptr;
    int m_paints = 0;
    bool m_missed = false;
};

void paintNow(QWidget *w) {
    w->repaint();
    QCoreApplication::processEvents();
}

} // namespace

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    AppTheme::apply(app, AppTheme::lightTheme());
    const json document = sample();
    const QString text = QString::fromStdString(document.dump(2));
    std::printf("sample: %.0f KB\n", text.toUtf8().size() / 1024.0);
    const QStringList kinds = {"model", "repository", "providers", "form", "list"};

    // Baseline: decoding the input and running the generator for the same outputs.
    const auto generatorAlone = [&] {
        const QByteArray utf8 = text.toUtf8();
        const CodeGenerator g("Order", JsonSchemaParser::decode(std::string_view(utf8.constData(), utf8.size())), true,
                              QString("/api/orders"), true);
        CodeOutputs::generate(g, kinds);
    };

    ModelDefinition definition{"id", "Order", QString("/api/orders"), document, true, true, kinds};
    CodeGeneratorScreen screen(definition, [](const ModelDefinition &) {});
    screen.resize(1400, 900);
    screen.show();
    QCoreApplication::processEvents();
    // The press, then each tab made current in turn with the event loop
    // painting what changed, as it does in the window: the whole screen once
    // when the code pane first appears, then the tab area. Each tab's code
    // view must have painted its new text before the clock stops.
    PaintCounter painted;
    std::vector<double> pressTimes; // the press alone, before any painting
    const auto pressAndShowEveryTab = [&] {
        QElapsedTimer press;
        press.start();
        screen.generateButton()->click();
        pressTimes.push_back(press.nsecsElapsed() / 1e6);
        GeneratedCodeView *view = screen.codeView();
        for (int i = 0; i < view->tabs()->count(); ++i) {
            painted.watch(view->display()->viewport());
            view->tabs()->setCurrentIndex(i);
            QCoreApplication::processEvents();
        }
    };
    const double firstMs = timeMs(pressAndShowEveryTab, 1);
    // A press straight after an edit, before typing has paused, also reads
    // the sample out of the editor.
    QPlainTextEdit *input = screen.jsonInput();
    const auto editInput = [&] {
        QTextCursor cursor(input->document());
        cursor.insertText(QStringLiteral(" "));
        cursor.deletePreviousChar();
    };
    // They alternate, so that all meet the same load of a shared machine.
    std::vector<double> generatorTimes, screenTimes, afterEditTimes;
    for (int run = 0; run < 15; ++run) {
        generatorTimes.push_back(timeMs(generatorAlone, 1));
        screenTimes.push_back(timeMs(pressAndShowEveryTab, 1));
        editInput();
        afterEditTimes.push_back(timeMs(pressAndShowEveryTab, 1));
    }
    const double generatorMs = median(generatorTimes), screenMs = median(screenTimes);
    if (painted.missed()) {
        std::printf("a tab was not painted\n");
        return 1;
    }
    std::printf("Generate Code until every tab is painted: %.1f ms (the press itself %.1f ms; first press, building "
                "the pane: %.1f ms); generator alone %.1f ms; ratio %.2f\n",
                screenMs, median(pressTimes), firstMs, generatorMs, screenMs / generatorMs);
    GoalLine::atMost("Generate Code until every tab is painted / generator alone", screenMs / generatorMs, 3, "x");
    std::printf("The same straight after an edit: %.1f ms; ratio %.2f\n", median(afterEditTimes),
                median(afterEditTimes) / generatorMs);

    // Typing one character into the input holding the sample.
    input->setFocus();
    input->moveCursor(QTextCursor::Start);
    const double keyMs = timeMs(
        [&] {
            QTest::keyClick(input, Qt::Key_Space);
            paintNow(input);
        },
        21);
    const double paintOnlyMs = timeMs([&] { paintNow(input); }, 21);
    std::printf("One character typed into the %0.f KB input, to the next paint: %.2f ms; "
                "a repaint alone %.2f ms; ratio %.2f\n",
                text.size() / 1024.0, keyMs, paintOnlyMs, keyMs / paintOnlyMs);
    GoalLine::atMost("code generator: a character typed, to the next paint", keyMs, 16, " ms");

    // A 1 MB output in the code view.
    QString big;
    const QString form = screen.outputs().back().text;
    while (big.size() < 1024 * 1024) big += form;
    const double copyMs = timeMs(
        [&] {
            QString copy = big;
            copy.detach();
        },
        7);
    const double openMs = timeMs(
        [&] {
            CodeDisplayWidget view(big, "// list widget.dart");
            view.resize(900, 800);
            view.show();
            paintNow(&view);
        },
        7);
    CodeDisplayWidget view(big, "// list widget.dart");
    view.resize(900, 800);
    view.show();
    paintNow(&view);
    QScrollBar *bar = view.verticalScrollBar();
    int step = 0;
    const double scrollMs = timeMs(
        [&] {
            bar->setValue((++step * 7919 * 21) % bar->maximum());
            paintNow(&view);
        },
        41);
    std::printf("1 MB output (%lld lines): coloured, laid out and painted in %.1f ms; a copy of the text "
                "%.2f ms; a scroll repaint %.2f ms\n",
                static_cast<long long>(view.shownLines().size()), openMs, copyMs, scrollMs);
    GoalLine::atMost("code view: 1 MB output coloured, laid out and painted", openMs, 100, " ms");
    GoalLine::atMost("code view: a scroll repaint of the 1 MB output", scrollMs, 16, " ms");
    return 0;
}

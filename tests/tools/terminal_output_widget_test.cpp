/*
 * Tests the terminal panel from its parts up: the colour chosen for an entry, the log that stores
 * entries and maps lines to them, and the widget that paints, scrolls and copies that log. The
 * widget works on a pointer to a log it does not own, so a test can add entries through
 * appendAndFollow(), which also scrolls to the end, or append to the log directly. The widget
 * tests send mouse and key events to a shown window and read back pixels, scroll positions and the
 * clipboard.
 */
#include "widgets/material_colors.h"
#include "widgets/terminal_entry_color.h"
#include "widgets/terminal_log.h"
#include "widgets/terminal_log_view.h"
#include "widgets/terminal_output_widget.h"
#include "tools/qt_printers.h"

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

TEST(TerminalEntryColorTest, RulesApplyInOrder) {
    using namespace MaterialColors;
    // The first rule that matches decides, and an entry that matches none is green100. "$ cmd
    // Error: boom" starts with "$" and stays cyan in spite of its "Error:", while "Warning: Error:
    // disk full" meets the error rule before the warning rule and is red.
    const struct {
        const char *entry;
        QColor color;
    } cases[] = {
        {"$ Running deployment script for dev", cyan500},
        {"\n$ flutter pub get ", green100}, // starts with a line break, not "$"
        {"$ cmd Error: boom", cyan500},     // rule 1 first
        {"Failed: Error: boom", red300},
        {"\n❌ Error during code generation: x", red300},
        {"Warning: Error: disk full", red300}, // rule 2 before rule 5
        {"Info: build success", green300},     // rule 3 before rule 4
        {"\nCode generation completed successfully! 🎉", green300},
        {"Done 🎉", green300},
        {"Info: fetching", blue500},
        {"\nInfo: fetching", green100},
        {"Warning: deprecated flag", orange500},
        {"Captured Signatures: {SHA1: AB:CD}", green500},
        {"Added Signature - SHA1: AB", green500},
        {"SHA256 fingerprint", green500},
        {"--- END_SIGNATURES ---", grey500},
        {"BEGIN_SIGNATURES", grey500},
        {"Successfully installed", green100},              // capital S is not "success"
        {"line one\nline Error: two\nline three", red300}, // one colour for the whole entry
        {"", green100},
    };
    for (const auto &c : cases)
        EXPECT_EQ(terminalEntryColor(QString::fromUtf8(c.entry)).name(), c.color.name()) << c.entry;
}

TEST(TerminalLogTest, EntriesLinesAndClear) {
    TerminalLog log;
    log.append(QStringLiteral("\n$ chmod +x clean.sh "));
    log.append(QStringLiteral("Environment: {A: b}"));
    // These take two, three and four bytes in UTF-8, and the last is a surrogate pair in UTF-16,
    // so a wrong length or offset would change the text read back.
    log.append(QStringLiteral("é€😀"));
    log.append(QString());
    ASSERT_EQ(log.size(), 4);
    EXPECT_EQ(log.entry(0), QStringLiteral("\n$ chmod +x clean.sh "));
    EXPECT_EQ(log.entry(2), QStringLiteral("é€😀"));
    EXPECT_EQ(log.entry(3), QString());
    EXPECT_EQ(log.lineCount(), 5);
    EXPECT_EQ(log.entryAtLine(0), 0);
    EXPECT_EQ(log.entryAtLine(1), 0);
    EXPECT_EQ(log.entryAtLine(2), 1);
    EXPECT_EQ(log.entryAtLine(4), 3);
    // "$ chmod +x clean.sh " is 20 characters with its closing blank; the "Environment" entry has
    // 19.
    EXPECT_EQ(log.longestLine(), 20);

    // Entries past a block's end and larger than a block keep their text.
    const QString big(300 * 1024, u'x');
    log.append(big);
    for (int i = 0; i < 10000; ++i) log.append(QStringLiteral("line %1").arg(i));
    EXPECT_EQ(log.entry(4), big);
    EXPECT_EQ(log.entry(log.size() - 1), QStringLiteral("line 9999"));
    EXPECT_EQ(log.entryAtLine(log.lineCount() - 1), log.size() - 1);

    log.clear();
    EXPECT_TRUE(log.isEmpty());
    EXPECT_EQ(log.lineCount(), 0);
}

namespace {

// The log is declared before the widget that points to it, so it is built first and destroyed
// last. The constructor waits until the window is exposed, because the tests grab pixels and read
// scroll ranges right away.
struct Terminal {
    TerminalLog log;
    TerminalOutputWidget widget{&log};
    Terminal() {
        widget.resize(600, 300);
        widget.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&widget));
    }
    QScrollBar *bar() const { return widget.view()->verticalScrollBar(); }
};

} // namespace

TEST(TerminalOutputWidgetTest, EmptyLogShowsTheHeaderOnADarkPanel) {
    Terminal terminal;
    const QImage image = terminal.widget.grab().toImage();
    EXPECT_EQ(image.pixelColor(300, 10).name(), MaterialColors::terminalHeader.name());
    EXPECT_EQ(image.pixelColor(300, 200).name(), MaterialColors::terminalBackground.name());
    EXPECT_EQ(terminal.bar()->maximum(), 0);
}

TEST(TerminalOutputWidgetTest, AppendAndFollowScrollsToTheEnd) {
    Terminal terminal;
    for (int i = 0; i < 200; ++i) terminal.widget.appendAndFollow(QStringLiteral("output line %1").arg(i), 300);
    EXPECT_EQ(terminal.log.size(), 200);
    // Waiting for a scroll range first keeps the comparison below from passing as 0 == 0 before
    // the view has taken in the new lines.
    QTRY_VERIFY(terminal.bar()->maximum() > 0);
    QTRY_COMPARE_WITH_TIMEOUT(terminal.bar()->value(), terminal.bar()->maximum(), 2000);

    // A hidden panel is not attached to a screen: nothing scrolls.
    terminal.bar()->setValue(0);
    terminal.widget.hide();
    terminal.widget.appendAndFollow(QStringLiteral("more"), 200);
    // Gives a scroll that was started by mistake time to move the bar before it is read.
    QTest::qWait(300);
    EXPECT_EQ(terminal.bar()->value(), 0);
}

TEST(TerminalOutputWidgetTest, SelectionIsCopiedAcrossEntries) {
    Terminal terminal;
    terminal.log.append(QStringLiteral("first entry"));
    terminal.log.append(QStringLiteral("two\nlines"));
    TerminalLogView *view = terminal.widget.view();
    const int line = view->lineHeight();
    // The width of "M" serves as the width of each column, which holds for a fixed-width font.
    const int advance = view->fontMetrics().horizontalAdvance(u'M');
    // From column 6 of line 0 to column 3 of line 2 (16 px padding inside the view).
    QTest::mousePress(view->viewport(), Qt::LeftButton, {}, QPoint(16 + 6 * advance, 16 + line / 2));
    QTest::mouseMove(view->viewport(), QPoint(16 + 3 * advance, 16 + 2 * line + line / 2));
    // QTest::mouseMove takes no button argument, so the move is sent again with the left button
    // held, which makes it a drag.
    QMouseEvent move(QEvent::MouseMove, QPointF(16 + 3 * advance, 16 + 2 * line + line / 2), QPointF(), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &move);
    // Column 6 of "first entry" begins "entry", and three columns of "lines" give "lin". The
    // border between entries and the break inside one both become "\n".
    EXPECT_EQ(view->selectedText(), QStringLiteral("entry\ntwo\nlin"));

    view->setFocus();
    // Select-all has to replace the dragged selection, or the copy would hold only a part of the
    // log.
    QTest::keyClick(view, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("first entry\ntwo\nlines"));
}

// The terminal log view with a very long log: append time in the batches a
// section produces, memory per entry beside the entries' own UTF-8 size, and
// the time of one repaint at the top, middle and end. Baselines from the same
// run: the same appends into a plain QStringList, and the text's own bytes.
// With --render DIR it also writes PNGs of the panel and the prerequisite
// cards in both themes, for looking at them.
#include "goal_line.h"
#include "screens/settings/prerequisite_card.h"
#include "theme/app_theme.h"
#include "widgets/terminal_log.h"
#include "widgets/terminal_log_view.h"
#include "widgets/terminal_output_widget.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QScrollBar>
#include <cstdio>

namespace {

constexpr qsizetype kEntries = 1'000'000;
constexpr qsizetype kBatch = 50; // about one command's header, environment and path listing

// What a set-up run writes: per command a header, the environment, the path
// listing and some output lines.
QStringList sampleCycle() {
    QStringList cycle{
        QStringLiteral("\n$ fvm flutter pub get "),
        QStringLiteral("Environment: {HOME: /Users/a, LANG: en_US.UTF-8, LANGUAGE: en_US.UTF-8, LC_ALL: "
                       "en_US.UTF-8, TERM: xterm-256color, SHELL: /bin/zsh, USER: a, PATH: /Users/a/.rbenv/"
                       "shims:/Users/a/.rbenv/bin:/usr/local/bin:/usr/bin:/bin}"),
        QStringLiteral("\nEnvironment Paths:"), QStringLiteral("================")};
    for (const char *dir : {"/Users/a/.rbenv/shims", "/Users/a/.rbenv/bin", "/Users/a/.rvm/bin",
                            "/usr/local/opt/ruby/bin", "/Users/a/fvm/default/bin", "/Users/a/.pub-cache/bin",
                            "/opt/homebrew/bin", "/usr/local/bin", "/usr/bin", "/bin", "/usr/sbin", "/sbin"})
        cycle.append(QStringLiteral("✓ ") + QString::fromLatin1(dir));
    cycle << QStringLiteral("\nSpecial Paths:") << QStringLiteral("=============")
          << QStringLiteral("✓ FLUTTER_ROOT: /Users/a/fvm/default") << QStringLiteral("Resolving dependencies...\n")
          << QStringLiteral("Downloading packages... (1.2s)\n")
          << QStringLiteral("Warning: package intl is deprecated\n") << QStringLiteral("Got dependencies!\n");
    return cycle;
}

double msSince(const QElapsedTimer &timer) { return timer.nsecsElapsed() / 1e6; }

// Appends every entry as a section's output function does, giving the event
// loop a turn after each batch (the gap between two bursts of output).
double appendAll(TerminalOutputWidget &terminal, const QStringList &cycle) {
    QElapsedTimer timer;
    timer.start();
    for (qsizetype i = 0; i < kEntries; ++i) {
        terminal.appendAndFollow(cycle[i % cycle.size()], 300);
        if ((i + 1) % kBatch == 0) qApp->processEvents();
    }
    qApp->processEvents();
    return msSince(timer);
}

void render(const QString &dir) {
    for (const bool dark : {false, true}) {
        AppTheme::apply(*qApp, dark ? AppTheme::darkTheme() : AppTheme::lightTheme());
        const QString suffix = dark ? QStringLiteral("dark") : QStringLiteral("light");
        TerminalLog log;
        TerminalOutputWidget terminal(&log);
        terminal.resize(720, 420);
        for (const QString &entry : sampleCycle()) log.append(entry);
        log.append(QStringLiteral("Added Signature - SHA1: AB:CD:EF"));
        log.append(QStringLiteral("Info: build success"));
        log.append(QStringLiteral("\n❌ Error during code generation: Exception: Command failed with exit code 1"));
        log.append(QStringLiteral("\nCode generation completed successfully! 🎉"));
        terminal.show();
        terminal.view()->selectAll();
        terminal.view()->verticalScrollBar()->setValue(terminal.view()->verticalScrollBar()->maximum());
        terminal.grab().save(dir + QStringLiteral("/terminal_%1.png").arg(suffix));

        QWidget row;
        auto *layout = new QHBoxLayout(&row);
        layout->setSpacing(16);
        const struct {
            const char *name, *description, *icon;
            bool essential, installed;
            const char *version;
        } cards[] = {{"Flutter", "SDK Framework", "flutter_dash", true, true, "Flutter 3.19.0 • channel stable"},
                     {"Git", "Version Control", "source", true, false, ""},
                     {"Xcode", "iOS Development", "apple", true, true, "Xcode 15.2"},
                     {"Android Studio", "Android IDE", "android", false, false, ""},
                     {"FVM", "Version Manager", "settings", false, true, "3.1.0"}};
        for (const auto &c : cards) {
            auto *card = new PrerequisiteCard(QString::fromUtf8(c.name), QString::fromUtf8(c.description),
                                              QString::fromUtf8(c.icon), c.essential, &row);
            card->setStatus(c.installed, QString::fromUtf8(c.version));
            layout->addWidget(card);
        }
        row.setAutoFillBackground(true);
        row.grab().save(dir + QStringLiteral("/cards_%1.png").arg(suffix));
    }
}

} // namespace

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    if (argc == 3 && QString::fromUtf8(argv[1]) == u"--render") {
        render(QString::fromUtf8(argv[2]));
        return 0;
    }
    const QStringList cycle = sampleCycle();

    // Baseline: the same entries appended to a plain list.
    QElapsedTimer timer;
    timer.start();
    QStringList plain;
    qsizetype textBytes = 0;
    for (qsizetype i = 0; i < kEntries; ++i) {
        plain.append(cycle[i % cycle.size()]);
        textBytes += cycle[i % cycle.size()].toUtf8().size();
    }
    const double plainMs = msSince(timer);
    plain.clear();

    // Hidden, the panel does the bookkeeping of each append but paints nothing;
    // shown, every batch is followed by a painted frame.
    TerminalLog hiddenLog;
    TerminalOutputWidget hidden(&hiddenLog);
    const double hiddenMs = appendAll(hidden, cycle);

    TerminalLog log;
    TerminalOutputWidget terminal(&log);
    terminal.resize(900, 600);
    terminal.show();
    app.processEvents();
    const double appendMs = appendAll(terminal, cycle);

    std::printf("terminal log, %lld entries appended in batches of %lld\n", (long long)kEntries, (long long)kBatch);
    std::printf("  append + follow, a painted frame per batch: %8.1f ms total, %6.3f us/entry\n", appendMs,
                appendMs * 1000 / kEntries);
    std::printf("  append + follow, panel hidden (no frames) : %8.1f ms total, %6.3f us/entry\n", hiddenMs,
                hiddenMs * 1000 / kEntries);
    std::printf("  baseline QStringList::append              : %8.1f ms total, %6.3f us/entry\n", plainMs,
                plainMs * 1000 / kEntries);
    const double perEntry = double(log.memoryBytes()) / kEntries;
    const double textPerEntry = double(textBytes) / kEntries;
    std::printf("  memory per entry: %.1f bytes; the text's own UTF-8: %.1f bytes; ratio %.2fx\n", perEntry,
                textPerEntry, perEntry / textPerEntry);
    GoalLine::atMost("terminal log memory per entry / its UTF-8", perEntry / textPerEntry, 2, "x");

    QScrollBar *bar = terminal.view()->verticalScrollBar();
    terminal.view()->selectAll(); // the worst case: every visible line highlighted
    const struct {
        const char *where;
        int value;
    } places[] = {{"top", 0}, {"middle", bar->maximum() / 2}, {"end", bar->maximum()}};
    for (const auto &place : places) {
        bar->setValue(place.value);
        app.processEvents();
        constexpr int kRepaints = 50;
        timer.restart();
        for (int i = 0; i < kRepaints; ++i) terminal.view()->viewport()->repaint();
        GoalLine::atMost(QByteArray("terminal log repaint at the ").append(place.where).constData(),
                         msSince(timer) / kRepaints, 16, " ms");
    }
    return 0;
}

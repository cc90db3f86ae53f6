#pragma once

#include <QCoro/QCoroTask>
#include <QString>

// Tells whether Homebrew is present and repairs it. Stateless.
class HomebrewManager {
public:
    // `which brew` exits with 0. Never throws.
    static QCoro::Task<bool> isInstalled();
    // Runs brew doctor, cleanup, prune and autoremove; a step that exits
    // non-zero is reported on the console and the next one runs. True when the
    // list ran to its end, false (with a console line) when brew cannot run.
    static QCoro::Task<bool> repair();

    // The installation guide shown when `brew` is missing.
    static QString notInstalledMessage();
};

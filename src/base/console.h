#pragma once

#include <QString>
#include <cstdio>

// The application's console: diagnostics that do not reach the user's log.
// The window writes them to standard output. A headless command, whose
// standard output carries its data, sends them to standard error before it
// starts (Console::useStandardError), so they never mix with the data.
namespace Console {

inline std::FILE *&stream() {
    static std::FILE *current = stdout;
    return current;
}

inline void useStandardError() { stream() = stderr; }

} // namespace Console

inline void printToConsole(const QString &line) {
    std::fputs((line + u'\n').toUtf8().constData(), Console::stream());
    std::fflush(Console::stream());
}

#pragma once

#include <QString>
#include <cstdio>

// Diagnostics that do not reach the user's log go to standard output.
inline void printToConsole(const QString &line) {
    std::fputs((line + u'\n').toUtf8().constData(), stdout);
    std::fflush(stdout);
}

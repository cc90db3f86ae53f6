#pragma once

#include <QString>

// Writes one diagnostic line to the application's console (standard output)
// and flushes it, so the line is visible even if the process dies next.
// Never pass a token or a link that carries one.
void printToConsole(const QString &line);

#pragma once

#include <QtGlobal>
#include <chrono>

// The limits every HTTP request of Pendrel runs under, so that neither a
// silent nor a slow nor an endless answer can hold a screen or a headless
// command for ever or fill the memory.
struct HttpLimits {
    // Sending or receiving nothing for this long ends the request.
    std::chrono::milliseconds silence{30000};
    // The whole request, from sending to the answer's last byte.
    std::chrono::milliseconds deadline{120000};
    // The largest answer taken, in bytes; a larger one ends the request.
    qint64 maxAnswerBytes = 32 * 1024 * 1024;
};

#pragma once

#include <QByteArray>
#include <QTemporaryFile>

// Captures everything the process writes to standard output and standard
// error (printf, iostreams, Qt's messages) from construction until text() or
// destruction. The captured bytes are echoed to the real output afterwards so
// a failing test still shows them.
class CapturedOutput {
public:
    CapturedOutput();
    ~CapturedOutput();
    CapturedOutput(const CapturedOutput &) = delete;
    CapturedOutput &operator=(const CapturedOutput &) = delete;

    // Ends the capture (on the first call) and returns what was written.
    QByteArray text();

private:
    void restore();

    QTemporaryFile m_file;
    int m_savedOut = -1;
    int m_savedErr = -1;
    QByteArray m_text;
};

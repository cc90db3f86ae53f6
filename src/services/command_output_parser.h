#pragma once

#include "environment_managers/text_map.h"

#include <QString>
#include <functional>

// Turns the lines of one command's two output streams (each with its line
// break, as ChildProcess hands them over) into log lines without their line
// break, and collects the signatures printed between a line containing
// BEGIN_SIGNATURES and one containing END_SIGNATURES.
class CommandOutputParser {
public:
    explicit CommandOutputParser(std::function<void(const QString &)> onOutput) : m_onOutput(std::move(onOutput)) {}

    void standardOutput(const QString &chunk);
    // A blank chunk is dropped; any other is logged as "Warning: " + chunk.
    void standardError(const QString &chunk);

    const TextMap &signatures() const { return m_signatures; }
    // The last line the command wrote to standard error that was not blank,
    // trimmed: where a failing tool usually says why.
    const QString &lastErrorLine() const { return m_lastErrorLine; }

private:
    std::function<void(const QString &)> m_onOutput;
    TextMap m_signatures;
    QString m_lastErrorLine;
    bool m_capturing = false;
};

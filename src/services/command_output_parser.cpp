#include "services/command_output_parser.h"

#include <QStringList>

namespace {

// A log line is one entry of the log: its own line break would show as an
// empty line after it.
QString withoutLineBreak(const QString &chunk) {
    if (chunk.endsWith(QStringLiteral("\r\n"))) return chunk.chopped(2);
    if (chunk.endsWith(u'\n')) return chunk.chopped(1);
    return chunk;
}

} // namespace

void CommandOutputParser::standardOutput(const QString &chunk) {
    if (chunk.contains(QStringLiteral("BEGIN_SIGNATURES"))) {
        m_capturing = true;
    } else if (chunk.contains(QStringLiteral("END_SIGNATURES"))) {
        m_capturing = false;
        m_onOutput(QStringLiteral("Captured Signatures: ") + m_signatures.toText());
    } else if (m_capturing) {
        // Split at single spaces: two spaces in a row give an empty part.
        const QStringList parts = chunk.trimmed().split(u' ');
        if (parts.size() < 2) return;
        const QString key = QString(parts[0]).remove(u':');
        m_signatures.set(key, parts[1]);
        m_onOutput(QStringLiteral("Added Signature - %1: %2").arg(key, parts[1]));
    } else {
        m_onOutput(withoutLineBreak(chunk));
    }
}

void CommandOutputParser::standardError(const QString &chunk) {
    if (chunk.trimmed().isEmpty()) return;
    m_lastErrorLine = chunk.trimmed();
    m_onOutput(QStringLiteral("Warning: ") + withoutLineBreak(chunk));
}

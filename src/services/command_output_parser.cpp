#include "services/command_output_parser.h"

#include <QStringList>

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
        m_onOutput(chunk);
    }
}

void CommandOutputParser::standardError(const QString &chunk) {
    if (chunk.trimmed().isEmpty()) return;
    m_onOutput(QStringLiteral("Warning: ") + chunk);
}

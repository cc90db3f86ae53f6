#pragma once

#include <QColor>
#include <QString>

// The colour of one terminal log entry, by the first rule that holds (all
// tests case-sensitive; "starts with" looks at the very first character, so an
// entry that begins with a line break starts with neither "$" nor "Info:"):
// "$" prefix cyan; "Error:" or "❌" red; "success" or "🎉" light green;
// "Info:" prefix blue; "Warning:" prefix orange; "Signature" or "SHA" green;
// the signature markers grey; anything else pale green.
QColor terminalEntryColor(const QString &entry);

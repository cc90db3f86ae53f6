#pragma once

#include <QString>
#include <utility>
#include <vector>

// One self-contained HTML page (inline style, no scripts, nothing fetched)
// showing generated files coloured exactly as the code view colours them.
// Each entry is a display name and its text; every text is escaped.
QString codeHtmlPage(const QString &title, const std::vector<std::pair<QString, QString>> &outputs);

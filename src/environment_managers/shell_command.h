#pragma once

#include <QString>
#include <QStringList>

// Words for `/bin/sh -c`. Every word is enclosed in single quotes, with an
// embedded quote written as '"'"', so the shell expands no pattern, variable,
// command substitution or separator in it: it only looks the first word up in PATH.
QString shellQuote(const QString &word);
QString shellCommandLine(const QString &executable, const QStringList &arguments);

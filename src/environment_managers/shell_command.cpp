/*
 * Builds one /bin/sh command line by quoting each word separately and joining with spaces; it's
 * becomes 'it'"'"'s', an empty argument ''.
 */
#include "environment_managers/shell_command.h"

QString shellQuote(const QString &word) {
    QString quoted = word;
    quoted.replace(u'\'', QStringLiteral("'\"'\"'"));
    return u'\'' + quoted + u'\'';
}

QString shellCommandLine(const QString &executable, const QStringList &arguments) {
    QStringList words{shellQuote(executable)};
    for (const QString &argument : arguments) words.append(shellQuote(argument));
    return words.join(u' ');
}

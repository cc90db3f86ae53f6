#pragma once

#include <QMap>
#include <QString>
#include <QStringList>
#include <optional>

// The exit codes every headless command uses.
namespace ExitCode {
inline constexpr int ok = 0;
inline constexpr int failure = 1; // the command ran and failed (unreadable file, store error, ...)
inline constexpr int usage = 2;   // the arguments were wrong; nothing was done
} // namespace ExitCode

// One headless command's arguments, read the same way by every command:
//   --name VALUE or --name=VALUE   an option that takes a value (the last one counts;
//                                  values() has all of them)
//   --name                         a switch
//   anything else                  a positional argument; after "--" everything is one
//   -h or --help anywhere          the usage on standard output, exit 0
// An unknown option or a missing value is a usage error: "pendrel CMD: unknown
// option --x" and the usage on standard error, exit 2.
//
// Data goes to standard output (printData), everything else to standard error.
class CommandLine {
public:
    // `usage` is the full help text, ending in a newline; `valueOptions` and
    // `switches` are the option names with their leading "--".
    CommandLine(QString command, QString usage, QStringList valueOptions, QStringList switches = {});

    // The exit code when the command must end now (help shown, or a usage
    // error reported); nothing when it may go on.
    std::optional<int> parse(const QStringList &args);

    bool has(const QString &option) const { return m_values.contains(option); }
    QString value(const QString &option) const { return m_values.value(option).value(0); }
    QStringList values(const QString &option) const { return m_values.value(option); }
    const QStringList &positional() const { return m_positional; }

    // "pendrel CMD: message", then the usage, on standard error; returns ExitCode::usage.
    int usageError(const QString &message) const;
    // "pendrel CMD: message" on standard error; returns ExitCode::failure.
    int failure(const QString &message) const;
    // "pendrel CMD: message" on standard error, for a note beside the data.
    void note(const QString &message) const;
    // One line of data on standard output.
    static void printData(const QString &line);

private:
    QString m_command;
    QString m_usage;
    QStringList m_valueOptions;
    QStringList m_switches;
    QMap<QString, QStringList> m_values;
    QStringList m_positional;
};

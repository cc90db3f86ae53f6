/*
 * Splits a command's arguments into option values and positional arguments, and writes its
 * messages. parse fills the two containers that the accessors read, so it has to run first and its
 * exit code, if there is one, has to be returned. Errors found while parsing go through
 * usageError, and all text leaves through one helper that flushes at once.
 */
#include "cli/command_line.h"

#include <cstdio>

namespace {

void write(std::FILE *stream, const QString &text) {
    // Flushing after each text shows progress lines at once, even into a pipe, and keeps standard
    // output and standard error in step.
    std::fputs(text.toUtf8().constData(), stream);
    std::fflush(stream);
}

} // namespace

CommandLine::CommandLine(QString command, QString usage, QStringList valueOptions, QStringList switches)
    : m_command(std::move(command)), m_usage(std::move(usage)), m_valueOptions(std::move(valueOptions)),
      m_switches(std::move(switches)) {}

std::optional<int> CommandLine::parse(const QStringList &args) {
    m_values.clear();
    m_positional.clear();
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString &arg = args[i];
        if (arg == u"--help" || arg == u"-h") {
            write(stdout, m_usage);
            return ExitCode::ok;
        }
        if (arg == u"--") {
            m_positional += args.mid(i + 1);
            break;
        }
        // A lone "-" is a positional argument, not an option.
        if (!arg.startsWith(u'-') || arg == u"-") {
            m_positional << arg;
            continue;
        }
        const qsizetype equals = arg.indexOf(u'=');
        // Only the first "=" splits, so "--set=A=B" is the option "--set" with the value "A=B".
        const QString name = equals < 0 ? arg : arg.left(equals);
        if (m_switches.contains(name) && equals < 0) {
            // A switch is stored with a null string as its value, which is enough for has() to
            // find it.
            m_values[name] << QString();
        } else if (m_valueOptions.contains(name)) {
            if (equals >= 0) {
                m_values[name] << arg.mid(equals + 1);
            } else if (i + 1 < args.size()) {
                // The next argument is the value whatever it looks like, even with a leading dash.
                // Advancing the index keeps the loop from reading it again as an argument of its
                // own.
                m_values[name] << args[++i];
            } else {
                return usageError(QStringLiteral("option %1 needs a value").arg(name));
            }
        } else if (m_switches.contains(name)) {
            // A bare switch was taken by the first branch, so a switch gets here only when it was
            // written with "=".
            return usageError(QStringLiteral("option %1 takes no value").arg(name));
        } else {
            return usageError(QStringLiteral("unknown option %1").arg(name));
        }
    }
    return std::nullopt;
}

int CommandLine::usageError(const QString &message) const {
    write(stderr, QStringLiteral("pendrel %1: %2\n").arg(m_command, message) + m_usage);
    return ExitCode::usage;
}

int CommandLine::failure(const QString &message) const {
    note(message);
    return ExitCode::failure;
}

void CommandLine::note(const QString &message) const {
    write(stderr, QStringLiteral("pendrel %1: %2\n").arg(m_command, message));
}

void CommandLine::printData(const QString &line) { write(stdout, line + u'\n'); }

#pragma once

#include "base/errors.h"

#include <QStringList>

// A process that could not be started, or whose run a tool manager treats as
// failed. Text form: "ProcessException: " + message + "\n  Command: " + the command.
class ProcessException : public Exception {
public:
    ProcessException(QString executable, QStringList arguments, QString message);

    const QString &executable() const { return m_executable; }
    const QStringList &arguments() const { return m_arguments; }

private:
    QString m_executable;
    QStringList m_arguments;
};

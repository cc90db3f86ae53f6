#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <csignal>

// Whether a process has ended: gone, or a zombie waiting for whoever adopted
// it to reap it (in a container nobody may ever do).
inline bool processEnded(qint64 pid) {
    if (pid <= 0 || ::kill(static_cast<pid_t>(pid), 0) != 0) return true;
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly)) return false;
    const QByteArray text = stat.readAll();
    return text.mid(text.lastIndexOf(')') + 2, 1) == "Z";
}

// The process id a stub wrote to `file`; 0 while it has not.
inline qint64 pidIn(const QString &file) {
    QFile pid(file);
    return pid.open(QIODevice::ReadOnly) ? pid.readAll().trimmed().toLongLong() : 0;
}

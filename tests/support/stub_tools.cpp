/*
 * Builds a throwaway HOME and a folder of shell stubs and points this process's environment at
 * them, for child processes to inherit. Each change to a variable first saves its old value in
 * m_saved, and the destructor plays that list back from the end. The stubs share one calls.log in
 * the temporary root, which addTool() writes into each script and calls() reads.
 */
#include "support/stub_tools.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <optional>
#include <stdexcept>

namespace {
const char *const kToolVariables[] = {"FLUTTER_ROOT", "HOMEBREW_PREFIX", "RBENV_ROOT",
                                      "GEM_HOME",     "GEM_PATH",        "RUBY_ROOT"};
}

StubTools::StubTools(const QString &inheritedPath) {
    if (!m_root.isValid()) throw std::runtime_error("cannot create a temporary folder");
    QDir().mkpath(home());
    QDir().mkpath(bin());
    setEnv("HOME", home());
    setEnv("PATH", bin() + u':' + inheritedPath);
    for (const char *name : kToolVariables) {
        m_saved.append({name, qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt});
        qunsetenv(name);
    }
}

StubTools::~StubTools() {
    // Newest first, so a variable set twice ends with its oldest saved value: PATH changed to A
    // and then to B goes back to A, then to what it was at the start.
    for (auto it = m_saved.crbegin(); it != m_saved.crend(); ++it) {
        if (it->second)
            qputenv(it->first.constData(), *it->second);
        else
            qunsetenv(it->first.constData());
    }
}

void StubTools::setEnv(const char *name, const QString &value) {
    // nullopt records that the variable was not set, so it is unset again later rather than left
    // empty.
    m_saved.append({name, qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt});
    qputenv(name, value.toUtf8());
}

QString StubTools::addTool(const QString &name, const QString &body, const QString &dir) {
    const QString folder = dir.isEmpty() ? bin() : QDir::isAbsolutePath(dir) ? dir : home() + u'/' + dir;
    QDir().mkpath(folder);
    const QString path = folder + u'/' + name;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) throw std::runtime_error("cannot write stub");
    const QString log = m_root.filePath(QStringLiteral("calls.log"));
    // The three-argument arg() fills all places in one pass, so a %1 inside the body stays as
    // written.
    file.write(QStringLiteral("#!/bin/sh\necho \"%1 $*\" >> '%2'\n%3\n").arg(name, log, body).toUtf8());
    file.close();
    if (QProcess::execute(QStringLiteral("chmod"), {QStringLiteral("+x"), path}) != 0)
        throw std::runtime_error("chmod failed");
    return path;
}

QStringList StubTools::calls() const {
    QFile file(m_root.filePath(QStringLiteral("calls.log")));
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <optional>
#include <utility>

// A temporary HOME and a stub bin folder at the front of PATH, for tests that
// run real child processes against fake tools. Stubs are POSIX sh scripts made
// executable with the real chmod. Every variable it changes (HOME, PATH and the
// tool variables FLUTTER_ROOT, HOMEBREW_PREFIX, RBENV_ROOT, GEM_HOME, GEM_PATH,
// RUBY_ROOT, which it unsets) is restored when it goes away.
class StubTools {
public:
    // PATH becomes <bin>:<inheritedPath>.
    explicit StubTools(const QString &inheritedPath = QStringLiteral("/usr/bin:/bin"));
    ~StubTools();
    StubTools(const StubTools &) = delete;
    StubTools &operator=(const StubTools &) = delete;

    QString home() const { return m_root.filePath(QStringLiteral("home")); }
    QString bin() const { return m_root.filePath(QStringLiteral("bin")); }
    QString root() const { return m_root.path(); }

    // Writes `#!/bin/sh` + body as an executable `name` in `dir`: the stub bin
    // folder when empty, an absolute folder as given, else a folder under HOME.
    // Each stub appends "name args" to the call log before its body runs.
    QString addTool(const QString &name, const QString &body, const QString &dir = {});
    // "name args" per stub call, in order.
    QStringList calls() const;
    void setEnv(const char *name, const QString &value);

private:
    QTemporaryDir m_root;
    QList<std::pair<QByteArray, std::optional<QByteArray>>> m_saved;
};

#pragma once

#include <QCoro/QCoroTask>
#include <QString>
#include <QStringList>

// Builds the PATH that every child process of the command runner gets: the
// usual Ruby, Flutter, Homebrew and system directories first, then the
// inherited PATH kept whole. Stateless; reads the process environment afresh.
class PathBuilder {
public:
    static QCoro::Task<QString> constructPath();

    // Collapses repeated "/", removes "." segments, resolves ".." against the
    // segment before it and drops a trailing "/".
    static QString normalize(const QString &path);
    // HOME, else USERPROFILE, else the empty text.
    static QString homeDir();
    // Joins pieces with "/" between the non-empty ones.
    static QString join(const QStringList &pieces);

private:
    static QStringList rubyPaths();
    static QCoro::Task<QStringList> flutterPaths();
    static QStringList homebrewPaths();
    static QStringList systemPaths();
};

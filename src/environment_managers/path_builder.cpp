/*
 * Directory lists from four helpers are put in order of precedence, normalized, stripped of
 * repeats and joined with ":". Only the Flutter list has to be awaited, since finding the SDK may
 * run a child process. Normalizing comes before the comparison, so two spellings of one directory
 * count as the same.
 */
#include "environment_managers/path_builder.h"

#include "environment_managers/flutter_manager.h"

#include <QSet>

QString PathBuilder::homeDir() {
    for (const char *name : {"HOME", "USERPROFILE"}) {
        const QString value = qEnvironmentVariable(name);
        if (!value.isEmpty()) return value;
    }
    return QString();
}

// Empty pieces are skipped so that they leave no doubled slash: {"/opt", "", "bin"} gives
// "/opt/bin".
QString PathBuilder::join(const QStringList &pieces) {
    QStringList nonEmpty;
    for (const QString &piece : pieces)
        if (!piece.isEmpty()) nonEmpty.append(piece);
    return nonEmpty.join(u'/');
}

// Works on the text alone and never touches the disk, so symbolic links are not followed.
// "/usr//local/./bin/../lib/" becomes "/usr/local/lib".
QString PathBuilder::normalize(const QString &path) {
    const bool absolute = path.startsWith(u'/');
    QStringList segments;
    for (const QString &segment : path.split(u'/', Qt::SkipEmptyParts)) {
        if (segment == u".") continue;
        if (segment == u"..") {
            // A ".." removes the segment before it unless that is itself a kept "..". With nothing
            // to remove, a relative path keeps it ("../a" stays "../a"), while an absolute one
            // drops it ("/../a" gives "/a").
            if (!segments.isEmpty() && segments.last() != u"..")
                segments.removeLast();
            else if (!absolute)
                segments.append(segment);
            continue;
        }
        segments.append(segment);
    }
    const QString joined = (absolute ? QStringLiteral("/") : QString()) + segments.join(u'/');
    // A relative path that cancels out, such as "a/..", gives "." rather than an empty text.
    return joined.isEmpty() ? QStringLiteral(".") : joined;
}

QStringList PathBuilder::rubyPaths() {
    const QString home = homeDir();
    return {join({home, QStringLiteral(".rbenv/shims")}), join({home, QStringLiteral(".rbenv/bin")}),
            join({home, QStringLiteral(".rvm/bin")}), QStringLiteral("/usr/local/opt/ruby/bin")};
}

QCoro::Task<QStringList> PathBuilder::flutterPaths() {
    const QString home = homeDir();
    QStringList paths;
    // The SDK found may be the fvm default itself, which is also added below; constructPath()
    // removes the repeat.
    if (const std::optional<QString> sdk = co_await FlutterManager::getFlutterPath())
        paths.append(join({*sdk, QStringLiteral("bin")}));
    paths << join({home, QStringLiteral(".pub-cache/bin")}) << join({home, QStringLiteral("fvm/default/bin")});
    co_return paths;
}

QStringList PathBuilder::homebrewPaths() {
    return {QStringLiteral("/opt/homebrew/bin"), QStringLiteral("/opt/homebrew/sbin"), QStringLiteral("/usr/local/bin"),
            QStringLiteral("/usr/local/sbin")};
}

QStringList PathBuilder::systemPaths() {
    return {QStringLiteral("/usr/local/bin"), QStringLiteral("/usr/bin"), QStringLiteral("/bin"),
            QStringLiteral("/usr/sbin"), QStringLiteral("/sbin")};
}

QCoro::Task<QString> PathBuilder::constructPath() {
    QStringList elements = rubyPaths();
    elements += co_await flutterPaths();
    elements += homebrewPaths();
    elements += systemPaths();
    // The inherited PATH stays one element: it is not split, so its own
    // repeats of the directories above are kept.
    elements.append(qEnvironmentVariable("PATH"));

    // The list keeps the order and the set answers the membership test. The first occurrence wins:
    // /usr/local/bin is in both the Homebrew and the system list and stays at its Homebrew
    // position.
    QStringList unique;
    QSet<QString> seen;
    for (const QString &element : elements) {
        if (element.isEmpty()) continue;
        const QString normalized = normalize(element);
        if (!seen.contains(normalized)) {
            seen.insert(normalized);
            unique.append(normalized);
        }
    }
    co_return unique.join(u':');
}

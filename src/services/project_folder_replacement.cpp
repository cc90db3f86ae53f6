/*
 * Puts a new project folder in the place of an old one while keeping the old contents.
 * createStaging must come first: it makes a temporary folder beside the target, to be filled
 * before replace is called. replace then clears the target's name, by removing an empty folder or
 * moving a full one to the trash or to a sibling name, and renames the staging folder to it. A
 * staging folder that never reaches that rename is deleted with its QTemporaryDir.
 */
#include "services/project_folder_replacement.h"

#include "base/errors.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

// A link to an existing folder is resolved, so the swap happens at its target and the link itself
// stays. A dangling link has no canonical path and is kept under its own name.
QString resolved(const QString &folder) {
    const QFileInfo info(folder);
    if (info.isSymLink() && !info.canonicalFilePath().isEmpty()) return info.canonicalFilePath();
    return QDir::cleanPath(folder);
}

bool isEmptyFolder(const QString &folder) {
    // Hidden entries are included so that a folder holding only .git is not taken for empty.
    return QDir(folder).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
}

// "<folder>.previous-<stamp>", with "-2", "-3", ... when that is taken.
QString previousName(const QString &folder) {
    const QString base = folder + QStringLiteral(".previous-") +
                         QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString name = base;
    // exists() follows links and is false for a dangling one, so isSymLink is needed to see that
    // such a name is taken.
    for (int n = 2; QFileInfo::exists(name) || QFileInfo(name).isSymLink(); ++n)
        name = base + u'-' + QString::number(n);
    return name;
}

// Whether QFile::moveToTrash has a trash to move to. Where the desktop's trash
// ($XDG_DATA_HOME/Trash) is missing and cannot be made, Qt 6.4 does not fail
// but moves the file into the working directory, so it is asked only where
// the trash is there or can be made.
bool hasTrash() {
#ifdef Q_OS_MACOS
    return true;
#else
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (data.isEmpty() || QDir::isRelativePath(data)) return false;
    const QFileInfo trash(data + QStringLiteral("/Trash"));
    // Without a Trash folder, its parent is tested instead, since the trash would have to be made
    // there.
    const QFileInfo holder = trash.exists() ? trash : QFileInfo(data);
    return holder.isDir() && holder.isWritable();
#endif
}

} // namespace

ProjectFolderReplacement::ProjectFolderReplacement(const QString &folder) : m_folder(resolved(folder)) {}

QString ProjectFolderReplacement::createStaging() {
    const QFileInfo info(m_folder);
    // A sibling of the target normally shares its file system, which lets replace finish with a
    // plain rename.
    auto staging =
        std::make_unique<QTemporaryDir>(info.absolutePath() + u'/' + info.fileName() + QStringLiteral(".new-XXXXXX"));
    if (!staging->isValid())
        throw Exception(QStringLiteral("Cannot make the new project folder beside %1: %2. Choose a project folder "
                                       "inside a folder you can write to.")
                            .arg(m_folder, staging->errorString()));
    m_staging = std::move(staging);
    return m_staging->path();
}

QString ProjectFolderReplacement::staging() const { return m_staging ? m_staging->path() : QString(); }

QString ProjectFolderReplacement::moveAside() const {
    QString inTrash;
    // A failed move to the trash is not an error yet; the rename below is tried next.
    if (hasTrash() && QFile::moveToTrash(m_folder, &inTrash))
        return QStringLiteral("The previous contents of %1 are in the trash: %2").arg(m_folder, inTrash);
    const QString previous = previousName(m_folder);
    if (!QDir().rename(m_folder, previous))
        throw Exception(QStringLiteral("Cannot move the previous contents of %1 to the trash or to %2, so the "
                                       "folder is left as it was. Check that you may write to %3.")
                            .arg(m_folder, previous, QFileInfo(m_folder).absolutePath()));
    return QStringLiteral("The previous contents of %1 are in %2 (there is no trash here)").arg(m_folder, previous);
}

QString ProjectFolderReplacement::replace() {
    if (!m_staging) throw StateError(QStringLiteral("There is no new project folder to put in place"));
    const QFileInfo old(m_folder);
    // Read now because the old folder is about to go. Without an old folder the value is zero, and
    // the step that restores permissions is skipped.
    const QFile::Permissions permissions = old.isDir() ? old.permissions() : QFile::Permissions();
    QString where;
    if (old.isDir() && isEmptyFolder(m_folder)) {
        if (!QDir().rmdir(m_folder))
            throw Exception(QStringLiteral("Cannot replace the empty folder %1").arg(m_folder));
    } else if (old.exists() || old.isSymLink()) {
        where = moveAside();
    }
    if (!QDir().rename(m_staging->path(), m_folder)) {
        // The old contents may already be moved away, so the new project is kept on disk and the
        // message says where both are.
        m_staging->setAutoRemove(false);
        throw Exception(QStringLiteral("Cannot put the new project in place at %1: it is in %2. %3")
                            .arg(m_folder, m_staging->path(), where));
    }
    m_staging->setAutoRemove(false);
    // QTemporaryDir creates its folder for the owner alone, so without this the project would lose
    // the access the old folder gave.
    if (permissions) QFile::setPermissions(m_folder, permissions);
    return where;
}

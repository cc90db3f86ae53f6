/*
 * Explains why a folder text is unusable, judging the text alone without touching the disk.
 */
#include "models/project_folder.h"

#include <QDir>

QString ProjectFolder::problem(const QString &folder) {
    // Text made only of blanks counts as empty.
    if (folder.trimmed().isEmpty()) return QStringLiteral("the project has no folder");
    if (QDir::isRelativePath(folder)) return QStringLiteral("it is not an absolute path");
    return {};
}

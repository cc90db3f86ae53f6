/*
 * Sends the bytes through a QSaveFile. Any step that fails throws before the rename, so the target
 * keeps its old content and the temporary file is dropped.
 */
#include "base/saved_file.h"

#include "base/errors.h"

#include <QSaveFile>

void SavedFile::write(const QString &path, const QByteArray &bytes, Access access) {
    QSaveFile file(path);
    const auto fail = [&file, &path] {
        throw Exception(QStringLiteral("Cannot write %1: %2").arg(path, file.errorString()));
    };
    if (!file.open(QIODevice::WriteOnly)) fail();
    if (access == Access::OwnerOnly && !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)) fail();
    if (file.write(bytes) != bytes.size()) fail();
    if (!file.commit()) fail();
}

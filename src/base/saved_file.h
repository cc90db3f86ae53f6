#pragma once

#include <QByteArray>
#include <QString>

// Writes a whole file at once: the bytes go to a temporary file beside it,
// which is flushed to disk and then renamed over the target, so a reader
// sees the old file or the new one, never half of either.
class SavedFile {
public:
    enum class Access {
        Default,   // as the user's umask allows
        OwnerOnly, // 0600, set before the first byte: for secrets
    };

    // Throws Exception naming the path and the reason when it cannot be written.
    static void write(const QString &path, const QByteArray &bytes, Access access = Access::Default);
};

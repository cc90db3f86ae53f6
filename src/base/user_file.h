#pragma once

#include <QByteArray>
#include <QString>

// Reads, whole, a file the user named (an icon, a JSON sample, a credentials
// file). Only a regular file of at most maxBytes is read: a FIFO would block
// the read until some writer came, a device such as /dev/zero never ends,
// and a huge file would fill the memory.
class UserFile {
public:
    // The file's bytes. Throws Exception naming the path and the reason when
    // it cannot be opened or read, is not a regular file, or is too large.
    static QByteArray read(const QString &path, qint64 maxBytes);
};

/*
 * Opens the file, checks its kind and size on the open descriptor, then reads it in pieces of up
 * to 64 KiB until the end. Every refusal, whether from the system or from these checks, is thrown
 * through refusal(), so all messages name the path in the same form.
 */
#include "base/user_file.h"

#include "base/errors.h"

#include <QFile>
#include <QLocale>
#include <cerrno>
#include <cstring>
#include <memory>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString kindOf(mode_t mode) {
    if (S_ISDIR(mode)) return QStringLiteral("a folder");
    if (S_ISFIFO(mode)) return QStringLiteral("a named pipe (FIFO)");
    if (S_ISCHR(mode)) return QStringLiteral("a character device");
    if (S_ISBLK(mode)) return QStringLiteral("a block device");
    if (S_ISSOCK(mode)) return QStringLiteral("a socket");
    return QStringLiteral("not a file");
}

Exception refusal(const QString &path, const QString &reason) {
    return Exception(QStringLiteral("cannot read %1: %2").arg(path, reason));
}

// The C locale keeps the wording the same for every user: 1048576 reads "1 MiB".
QString tooLarge(qint64 maxBytes) {
    return QStringLiteral("it is larger than the %1 allowed").arg(QLocale::c().formattedDataSize(maxBytes, 0));
}

} // namespace

QByteArray UserFile::read(const QString &path, qint64 maxBytes) {
    // Opened without blocking, so that a FIFO without a writer returns at
    // once; what was opened is then asked of the descriptor itself.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) throw refusal(path, QString::fromLocal8Bit(std::strerror(errno)));
    // Closes the descriptor on every way out, throws included. It points at fd, which is declared
    // before it and so outlives it.
    const std::unique_ptr<const int, void (*)(const int *)> closing(&fd, [](const int *open) { ::close(*open); });
    struct stat status {};
    if (::fstat(fd, &status) != 0) throw refusal(path, QString::fromLocal8Bit(std::strerror(errno)));
    if (!S_ISREG(status.st_mode))
        throw refusal(path, QStringLiteral("it is %1, not a regular file").arg(kindOf(status.st_mode)));
    // Refused before the reserve below, which therefore never asks for more than maxBytes.
    if (status.st_size > maxBytes) throw refusal(path, tooLarge(maxBytes));
    QByteArray bytes;
    bytes.reserve(static_cast<qsizetype>(status.st_size));
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        // A signal arrived before any byte was read; nothing is lost by trying again.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) throw refusal(path, QString::fromLocal8Bit(std::strerror(errno)));
        if (n == 0) return bytes;
        // Tested before appending: with a limit of 100000 and 65536 bytes held, a further 40000
        // would make 105536 and is refused.
        if (bytes.size() + n > maxBytes) throw refusal(path, tooLarge(maxBytes)); // it grew since
        bytes.append(buffer, static_cast<qsizetype>(n));
    }
}

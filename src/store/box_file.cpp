#include "store/box_file.h"

#include "base/console.h"
#include "base/errors.h"
#include "store/box_locked_error.h"
#include "store/store_format.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace store_format;

namespace {

[[noreturn]] void fail(const QString &what, const QString &path, int error) {
    throw Exception(QStringLiteral("%1 %2: %3").arg(what, path, QString::fromLocal8Bit(std::strerror(error))));
}

QByteArray native(const QString &path) { return QFile::encodeName(path); }

int openOrFail(const QString &path, int flags, const char *what) {
    const int fd = ::open(native(path).constData(), flags | O_CLOEXEC, 0644);
    if (fd < 0) fail(QString::fromUtf8(what), path, errno);
    return fd;
}

// Both lock kinds, so that a peer using either one is kept out.
bool lockExclusively(int fd) {
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    if (::fcntl(fd, F_SETLK, &lock) != 0) return false;
    return ::flock(fd, LOCK_EX | LOCK_NB) == 0;
}

// fdatasync, or F_FULLFSYNC where the platform needs it to reach the disk.
bool syncData(int fd) {
#ifdef __APPLE__
    return ::fcntl(fd, F_FULLFSYNC) == 0;
#else
    return ::fdatasync(fd) == 0;
#endif
}

void syncDirectory(const QString &path) {
    const int fd = ::open(native(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) fail(QStringLiteral("Could not open folder"), path, errno);
    const bool ok = ::fsync(fd) == 0;
    const int error = errno;
    ::close(fd);
    if (!ok) fail(QStringLiteral("Could not sync folder"), path, error);
}

} // namespace

BoxFile::Paths BoxFile::pathsFor(const QString &root, const QString &name) {
    const QString base = root + u'/' + name;
    const QString box = base + QString::fromUtf8(kBoxExtension);
    return {box, box + QString::fromUtf8(kCompactionSuffix), base + QString::fromUtf8(kLockExtension)};
}

std::unique_ptr<BoxFile> BoxFile::open(const QString &root, const QString &name) {
    if (!QDir().mkpath(root)) throw Exception(QStringLiteral("Could not create folder %1").arg(root));
    Paths paths = pathsFor(root, name);
    // The lock comes first: a Pendrel that finds the box in use must not touch
    // its files, least of all the compaction file the owner may be writing.
    const int lockFd = openOrFail(paths.lock, O_WRONLY | O_CREAT | O_TRUNC, "Could not open lock file");
    if (!lockExclusively(lockFd)) {
        const int error = errno;
        ::close(lockFd);
        throw BoxLockedError(QStringLiteral("Box %1 is locked by another process (%2).")
                                 .arg(name, QString::fromLocal8Bit(std::strerror(error))));
    }
    try {
        const bool boxExists = QFileInfo::exists(paths.box);
        const bool compactionExists = QFileInfo::exists(paths.compaction);
        if (boxExists && compactionExists) {
            // An interrupted compaction: the box file is still whole.
            if (::unlink(native(paths.compaction).constData()) != 0)
                fail(QStringLiteral("Could not delete"), paths.compaction, errno);
        } else if (!boxExists && compactionExists) {
            printToConsole(QStringLiteral("Restoring compacted file."));
            if (::rename(native(paths.compaction).constData(), native(paths.box).constData()) != 0)
                fail(QStringLiteral("Could not restore"), paths.compaction, errno);
            syncDirectory(root);
        }
        const int fd = openOrFail(paths.box, O_RDWR | O_CREAT, "Could not open box file");
        if (!boxExists && !compactionExists) syncDirectory(root);
        return std::unique_ptr<BoxFile>(new BoxFile(std::move(paths), fd, lockFd));
    } catch (...) {
        ::close(lockFd);
        throw;
    }
}

BoxFile::~BoxFile() {
    if (m_fd >= 0) ::close(m_fd);
    if (m_lockFd >= 0) ::close(m_lockFd);
}

std::shared_ptr<const MappedFile> BoxFile::mapAll() const { return MappedFile::map(m_fd, size(), m_paths.box); }

std::int64_t BoxFile::size() const {
    struct stat st {};
    if (::fstat(m_fd, &st) != 0) fail(QStringLiteral("Could not stat"), m_paths.box, errno);
    return st.st_size;
}

void BoxFile::reserveSpace(std::int64_t end) {
#ifdef __linux__
    // Blocks reserved ahead of the end (the file's size stays as it is) spare
    // each durable append the cost of allocating them inside its sync.
    if (end <= m_reservedEnd) return;
    const std::int64_t target = (end / kReserveChunk + 1) * kReserveChunk;
    if (::fallocate(m_fd, FALLOC_FL_KEEP_SIZE, 0, target) == 0) m_reservedEnd = target;
#else
    (void)end;
#endif
}

void BoxFile::writeDurably(std::int64_t offset, const char *data, std::size_t size) {
    reserveSpace(offset + static_cast<std::int64_t>(size));
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = ::pwrite(m_fd, data + done, size - done, offset + static_cast<std::int64_t>(done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
    }
    if (done == size && syncData(m_fd)) return;
    const int error = errno;
    // Leave no partial frame behind for the next write to follow.
    if (::ftruncate(m_fd, offset) == 0) syncData(m_fd);
    m_reservedEnd = 0; // truncation also released the reserved blocks
    fail(QStringLiteral("Could not write to"), m_paths.box, error);
}

void BoxFile::copySpans(const std::vector<Span> &spans, int out, const QString &path) const {
    QByteArray buffer;
    buffer.reserve(static_cast<qsizetype>(kCompactionBuffer) * 2);
    auto failWith = [&](const QString &what, int error) {
        ::close(out);
        fail(what, path, error);
    };
    auto flush = [&]() {
        std::size_t done = 0;
        while (done < static_cast<std::size_t>(buffer.size())) {
            const ssize_t n = ::write(out, buffer.constData() + done, static_cast<std::size_t>(buffer.size()) - done);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) failWith(QStringLiteral("Could not write"), errno);
            done += static_cast<std::size_t>(n);
        }
        buffer.clear();
    };
    for (const Span &span : spans) {
        // Frames are copied whole; a longer span goes through the buffer in pieces.
        for (std::int64_t copied = 0; copied < span.length;) {
            const std::int64_t piece = std::min<std::int64_t>(span.length - copied, kCompactionBuffer);
            const qsizetype at = buffer.size();
            buffer.resize(at + piece);
            std::int64_t done = 0;
            while (done < piece) {
                const ssize_t n = ::pread(m_fd, buffer.data() + at + done, static_cast<std::size_t>(piece - done),
                                          span.offset + copied + done);
                if (n < 0 && errno == EINTR) continue;
                if (n <= 0) {
                    ::close(out);
                    throw Exception(QStringLiteral("Could not compact box: Unexpected EOF."));
                }
                done += n;
            }
            copied += piece;
            if (static_cast<std::size_t>(buffer.size()) >= kCompactionBuffer) flush();
        }
    }
    flush();
    if (!syncData(out)) failWith(QStringLiteral("Could not sync"), errno);
    ::close(out);
}

void BoxFile::replaceWithSpans(const std::vector<Span> &spans) {
    const int out = openOrFail(m_paths.compaction, O_WRONLY | O_CREAT | O_TRUNC, "Could not create compaction file");
    copySpans(spans, out, m_paths.compaction);
    if (::rename(native(m_paths.compaction).constData(), native(m_paths.box).constData()) != 0)
        fail(QStringLiteral("Could not replace"), m_paths.box, errno);
    // The old descriptor still reads the replaced file; switch to the new one.
    const int fd = openOrFail(m_paths.box, O_RDWR, "Could not reopen box file");
    ::close(m_fd);
    m_fd = fd;
    m_reservedEnd = 0;
    try {
        syncDirectory(QFileInfo(m_paths.box).absolutePath());
    } catch (const Exception &) {
        // Both names hold the same live frames, so a rename that is not yet
        // durable loses nothing; the swap itself has happened.
    }
}

QString BoxFile::setAside(const std::vector<Span> &spans) const {
    const QString base = m_paths.box + QStringLiteral(".damaged-") +
                         QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString path = base;
    int out = -1;
    for (int attempt = 2; out < 0; ++attempt) {
        out = ::open(native(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (out < 0 && errno != EEXIST) fail(QStringLiteral("Could not create"), path, errno);
        if (out < 0) path = base + u'-' + QString::number(attempt);
    }
    copySpans(spans, out, path);
    syncDirectory(QFileInfo(path).absolutePath());
    return path;
}

void BoxFile::close() {
    if (m_fd >= 0) ::close(m_fd);
    m_fd = -1;
    if (m_lockFd >= 0) {
        // Delete while still holding the lock, so that no newer holder's file is removed.
        ::unlink(native(m_paths.lock).constData());
        ::close(m_lockFd);
        m_lockFd = -1;
    }
}

#pragma once

#include "store/mapped_file.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

// The three files of one box in the store root: the box file, the compaction
// file (box file name + "c") and the lock file. Owns the open box file and the
// held lock. Every method throws Exception with the path and the system's
// reason when the file system refuses.
class BoxFile {
public:
    struct Paths {
        QString box;
        QString compaction;
        QString lock;
    };
    static Paths pathsFor(const QString &root, const QString &name);

    // Opening steps: create the root folder, settle a leftover or lone
    // compaction file, create an empty box file if there is none, open it and
    // take the exclusive non-blocking lock. Throws BoxLockedError when another
    // process holds it.
    static std::unique_ptr<BoxFile> open(const QString &root, const QString &name);
    ~BoxFile();
    BoxFile(const BoxFile &) = delete;
    BoxFile &operator=(const BoxFile &) = delete;

    const Paths &paths() const { return m_paths; }
    // The whole file as it is now, mapped into memory.
    std::shared_ptr<const MappedFile> mapAll() const;
    // The open box file, for reading it at an offset.
    int descriptor() const { return m_fd; }
    std::int64_t size() const;
    // Writes the bytes at offset and waits until they are on disk. On failure
    // cuts the file back to offset (past every byte read so far) and throws.
    void writeDurably(std::int64_t offset, const char *data, std::size_t size);

    struct Span {
        std::int64_t offset;
        std::int64_t length;
    };
    // Copies the spans (in the given order) into the compaction file, makes
    // it durable, renames it over the box file, syncs the folder and reopens.
    void replaceWithSpans(const std::vector<Span> &spans);
    // Copies the spans, one after another, into a new file beside the box
    // file (its name + ".damaged-" + the local time, never an existing file)
    // and makes it durable. Returns its path.
    QString setAside(const std::vector<Span> &spans) const;

    // Closes the file and the lock, and deletes the lock file.
    void close();

private:
    BoxFile(Paths paths, int fd, int lockFd) : m_paths(std::move(paths)), m_fd(fd), m_lockFd(lockFd) {}
    void reserveSpace(std::int64_t end);
    // Copies the spans of the box file to out (named path), then makes out durable and closes it.
    void copySpans(const std::vector<Span> &spans, int out, const QString &path) const;

    static constexpr std::int64_t kReserveChunk = 4 << 20;

    Paths m_paths;
    int m_fd;
    int m_lockFd;
    std::int64_t m_reservedEnd = 0;
};

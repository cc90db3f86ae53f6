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
    // take the exclusive non-blocking lock. Fails when another process holds it.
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
    // Cuts the file to length bytes and makes that durable.
    void truncate(std::int64_t length);
    // Writes the bytes at offset and waits until they are on disk. On failure
    // cuts the file back to offset and throws.
    void writeDurably(std::int64_t offset, const char *data, std::size_t size);

    struct Span {
        std::int64_t offset;
        std::uint32_t length;
    };
    // Copies the spans (in the given order) into the compaction file, makes
    // it durable, renames it over the box file, syncs the folder and reopens.
    void replaceWithSpans(const std::vector<Span> &spans);

    // Closes the file and the lock, and deletes the lock file.
    void close();

private:
    BoxFile(Paths paths, int fd, int lockFd) : m_paths(std::move(paths)), m_fd(fd), m_lockFd(lockFd) {}
    void reserveSpace(std::int64_t end);

    static constexpr std::int64_t kReserveChunk = 4 << 20;

    Paths m_paths;
    int m_fd;
    int m_lockFd;
    std::int64_t m_reservedEnd = 0;
};

// Durability helpers shared with the tools.
namespace box_io {
// fdatasync, or F_FULLFSYNC where the platform needs it to reach the disk.
bool syncData(int fd);
void syncDirectory(const QString &path);
}  // namespace box_io

/*
 * Maps the start of a file into memory and ties the mapping to a shared owner, whose last release
 * unmaps it.
 */
#include "store/mapped_file.h"

#include "base/errors.h"

#include <cerrno>
#include <cstring>
#include <sys/mman.h>

std::shared_ptr<const MappedFile> MappedFile::map(int fd, std::int64_t size, const QString &path) {
    // mmap refuses a length of zero, so an empty file gets a null pointer, which the destructor
    // skips.
    if (size == 0) return std::shared_ptr<const MappedFile>(new MappedFile(nullptr, 0));
    void *p = ::mmap(nullptr, static_cast<std::size_t>(size), PROT_READ, MAP_PRIVATE, fd, 0);
    if (p == MAP_FAILED)
        throw Exception(
            QStringLiteral("Could not read %1: %2").arg(path, QString::fromLocal8Bit(std::strerror(errno))));
    return std::shared_ptr<const MappedFile>(new MappedFile(static_cast<const char *>(p), size));
}

MappedFile::~MappedFile() {
    if (m_data) ::munmap(const_cast<char *>(m_data), static_cast<std::size_t>(m_size));
}

#pragma once

#include <QString>
#include <cstdint>
#include <memory>

// A read-only private mapping of a file's first bytes. Values decoded from a
// box point into it, so it lives as long as the last of them. Why that is
// sound: see the design notes in box.h.
class MappedFile {
public:
    // Maps size bytes of fd; a page is read in when first used. Throws
    // Exception naming path when the system refuses.
    static std::shared_ptr<const MappedFile> map(int fd, std::int64_t size, const QString &path);
    ~MappedFile();
    MappedFile(const MappedFile &) = delete;
    MappedFile &operator=(const MappedFile &) = delete;

    const char *data() const { return m_data; }
    std::int64_t size() const { return m_size; }

private:
    MappedFile(const char *data, std::int64_t size) : m_data(data), m_size(size) {}

    const char *m_data;
    std::int64_t m_size;
};

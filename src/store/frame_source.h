#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// The bytes of a box file as the parser reads them: in place, or, given the
// file's descriptor, through reads of the file into small buffers. Reading
// copies leaves the pages of a mapping untouched until a text in them is
// used; on some virtual machines the first touch of a mapped page costs more
// than copying it.
class FrameSource {
public:
    FrameSource(const char *data, std::int64_t size, int fd = -1) : m_data(data), m_size(size), m_fd(fd) {}

    const char *data() const { return m_data; }
    std::int64_t size() const { return m_size; }

    // Reads for one thread. Each pointer returned stays valid until the
    // reader's next call. A failed read of the file throws Exception.
    class Reader {
    public:
        explicit Reader(const FrameSource &source) : m_source(source) {}
        // The four bytes at offset, little-endian.
        std::uint32_t uint32At(std::int64_t offset);
        // The n bytes from offset on.
        const char *bytes(std::int64_t offset, std::size_t n);

    private:
        struct Window {
            std::vector<char> buffer;
            std::int64_t start = 0;
            std::size_t filled = 0;
        };
        // The bytes through window w, refilled from offset with at least
        // `least` bytes when they are not in it.
        const char *through(Window &w, std::int64_t offset, std::size_t n, std::size_t least);

        const FrameSource &m_source;
        Window m_lengths; // small reads: walking from one length field to the next
        Window m_frames;  // larger reads: whole frames, several small ones at once
    };

private:
    const char *m_data;
    std::int64_t m_size;
    int m_fd;
};

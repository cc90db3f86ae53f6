#include "store/frame_source.h"

#include "base/errors.h"
#include "store/store_format.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace {

// A walk reads this much at a time, so that small frames share one read
// while a large frame's length field costs little.
constexpr std::size_t kLengthWindow = 4 << 10;
// Frames are read this much at a time, or whole when larger.
constexpr std::size_t kFrameWindow = 256 << 10;

void readFully(int fd, char *into, std::size_t n, std::int64_t offset) {
    std::size_t done = 0;
    while (done < n) {
        const ssize_t got = ::pread(fd, into + done, n - done, offset + static_cast<std::int64_t>(done));
        if (got < 0 && errno == EINTR) continue;
        if (got < 0)
            throw Exception(
                QStringLiteral("Could not read the box file: %1").arg(QString::fromLocal8Bit(std::strerror(errno))));
        if (got == 0) throw Exception(QStringLiteral("Could not read the box file: it ended early."));
        done += static_cast<std::size_t>(got);
    }
}

} // namespace

std::uint32_t FrameSource::Reader::uint32At(std::int64_t offset) {
    return store_format::readUint32(
        reinterpret_cast<const unsigned char *>(through(m_lengths, offset, 4, kLengthWindow)));
}

const char *FrameSource::Reader::bytes(std::int64_t offset, std::size_t n) {
    return through(m_frames, offset, n, kFrameWindow);
}

const char *FrameSource::Reader::through(Window &w, std::int64_t offset, std::size_t n, std::size_t least) {
    if (m_source.m_fd < 0) return m_source.m_data + offset;
    const bool inside =
        offset >= w.start && offset + static_cast<std::int64_t>(n) <= w.start + static_cast<std::int64_t>(w.filled);
    if (!inside) {
        const auto want = static_cast<std::size_t>(
            std::min<std::int64_t>(static_cast<std::int64_t>(std::max(n, least)), m_source.m_size - offset));
        if (w.buffer.size() < want) w.buffer.resize(want);
        w.start = offset;
        w.filled = 0; // a failed read leaves the window empty
        readFully(m_source.m_fd, w.buffer.data(), want, offset);
        w.filled = want;
    }
    return w.buffer.data() + (offset - w.start);
}

#include "store/frame_parser.h"

#include "store/crc32.h"
#include "store/frame_source.h"
#include "store/store_format.h"
#include "store/value_reader.h"

#include <algorithm>

using namespace store_format;

namespace {

// The smallest frame that holds a key: length, key type, the length of an
// empty text key, checksum. Offsets that cannot start one are skipped
// without a checksum when looking for the frame behind damage.
constexpr std::uint32_t kMinKeyedFrame = kLengthSize + 2 + kChecksumSize;

// Looking for the frame behind damage checks candidates' checksums. Past
// this many checked bytes per byte of file (or the floor below) the rest of
// the file counts as damaged; it is set aside, not lost, and a hostile file
// cannot make an opening take hours.
constexpr std::int64_t kSearchBytesPerFileByte = 8;
constexpr std::int64_t kMinSearchBytes = 64 << 20;

class Frames {
public:
    Frames(const FrameSource &source, const LayoutRegistry &registry, const std::shared_ptr<const void> &owner)
        : m_source(source), m_reader(source), m_registry(registry), m_owner(owner),
          m_searchBudget(std::max(kMinSearchBytes, source.size() * kSearchBytesPerFileByte)) {}

    // Why the frame at start does not check; empty when it does. length
    // receives its length field when there is one.
    QString faultAt(std::int64_t start, std::uint32_t &length) {
        const std::int64_t remaining = m_source.size() - start;
        if (remaining < static_cast<std::int64_t>(kLengthSize)) return QStringLiteral("incomplete length field");
        length = m_reader.uint32At(start);
        if (length < kMinFrameLength) return QStringLiteral("frame length %1 below the minimum of 8").arg(length);
        if (length > remaining)
            return QStringLiteral("frame of %1 bytes but only %2 left in the file").arg(length).arg(remaining);
        if (!checks(start, length)) return QStringLiteral("checksum mismatch");
        return {};
    }

    // Decodes a frame that checks. Long texts point into the source's own
    // bytes even when the frame was read from a copy.
    ParsedFrame decode(std::int64_t start, std::uint32_t length) {
        const char *frame = m_reader.bytes(start, length);
        ValueReader reader(frame + kLengthSize, frame + length - kChecksumSize, m_registry, m_owner,
                           m_source.data() + start + kLengthSize);
        ParsedFrame parsed{reader.readKey(), std::nullopt, start, length};
        // Bytes left between the value and the checksum are ignored: the
        // checksum vouches for them and the frame length says where the next begins.
        if (!reader.atEnd()) parsed.value = reader.readValue();
        return parsed;
    }

    // Where the first whole frame behind a damaged one at start begins: where
    // its length field points, else the first later offset holding a frame
    // that checks; the end of the data when there is none.
    std::int64_t nextWholeFrame(std::int64_t start, std::uint32_t length) {
        const std::int64_t size = m_source.size();
        if (length >= kMinFrameLength && length < size - start && wholeFrameAt(start + length)) return start + length;
        for (std::int64_t at = start + 1; at + static_cast<std::int64_t>(kMinKeyedFrame) <= size; ++at) {
            if (m_searchBudget <= 0) break;
            if (wholeFrameAt(at)) return at;
        }
        return size;
    }

    // How many frames the length fields lay out in [from, to); at least 1.
    std::int64_t framesIn(std::int64_t from, std::int64_t to) {
        std::int64_t count = 0;
        for (std::int64_t at = from; at < to; ++count) {
            if (to - at < static_cast<std::int64_t>(kLengthSize)) return count + 1;
            const std::uint32_t length = m_reader.uint32At(at);
            if (length < kMinFrameLength || length > to - at) return count + 1;
            at += length;
        }
        return count;
    }

private:
    bool checks(std::int64_t start, std::uint32_t length) {
        const char *frame = m_reader.bytes(start, length);
        const std::size_t body = length - kChecksumSize;
        return crc32Checksum(frame, body) == readUint32(reinterpret_cast<const unsigned char *>(frame + body));
    }

    bool wholeFrameAt(std::int64_t at) {
        if (m_source.size() - at < static_cast<std::int64_t>(kMinKeyedFrame)) return false;
        const std::uint32_t length = m_reader.uint32At(at);
        if (length < kMinKeyedFrame || length > m_source.size() - at) return false;
        const std::uint32_t keyType = m_reader.uint32At(at + static_cast<std::int64_t>(kLengthSize)) & 0xffu;
        if (keyType != kIntKey && keyType != kTextKey) return false;
        m_searchBudget -= length;
        return checks(at, length);
    }

    const FrameSource &m_source;
    FrameSource::Reader m_reader;
    const LayoutRegistry &m_registry;
    const std::shared_ptr<const void> &m_owner;
    std::int64_t m_searchBudget;
};

} // namespace

std::int64_t ParseOutcome::droppedBytes() const {
    std::int64_t total = 0;
    for (const DroppedSpan &span : dropped) total += span.length;
    return total;
}

std::int64_t ParseOutcome::lostFrames() const {
    std::int64_t total = 0;
    for (const DroppedSpan &span : dropped) total += span.frames;
    return total;
}

ParseOutcome FrameParser::parse(const char *data, std::int64_t size, const LayoutRegistry &registry,
                                const std::function<void(ParsedFrame &&)> &onFrame,
                                const std::shared_ptr<const void> &owner, int fd) {
    const FrameSource source(data, size, fd);
    Frames frames(source, registry, owner);
    ParseOutcome outcome;
    std::int64_t start = 0;
    while (start < size) {
        std::uint32_t length = 0;
        const QString fault = frames.faultAt(start, length);
        if (fault.isEmpty()) {
            onFrame(frames.decode(start, length));
            ++outcome.frameCount;
            start += length;
            continue;
        }
        const std::int64_t next = frames.nextWholeFrame(start, length);
        outcome.dropped.push_back({start, next - start, frames.framesIn(start, next), fault});
        start = next;
    }
    return outcome;
}

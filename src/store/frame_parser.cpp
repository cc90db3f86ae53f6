#include "store/frame_parser.h"

#include "store/crc32.h"
#include "store/store_format.h"
#include "store/value_reader.h"


using namespace store_format;

namespace {

std::uint32_t readUint32At(const unsigned char *p) {
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
}

}  // namespace

ParseOutcome FrameParser::parse(const char *data, std::int64_t size, const LayoutRegistry &registry,
                                const std::function<void(ParsedFrame &&)> &onFrame,
                                const std::shared_ptr<const void> &owner) {
    ParseOutcome outcome;
    const auto *bytes = reinterpret_cast<const unsigned char *>(data);
    std::int64_t start = 0;
    while (start < size) {
        const std::int64_t remaining = size - start;
        if (remaining < static_cast<std::int64_t>(kLengthSize)) {
            outcome.stopCause = QStringLiteral("incomplete length field");
            break;
        }
        const std::uint32_t length = readUint32At(bytes + start);
        if (length < kMinFrameLength) {
            outcome.stopCause = QStringLiteral("frame length %1 below the minimum of 8").arg(length);
            break;
        }
        if (length > remaining) {
            outcome.stopCause = QStringLiteral("frame of %1 bytes but only %2 left in the file").arg(length).arg(remaining);
            break;
        }
        const std::size_t body = length - kChecksumSize;
        const std::uint32_t stored = readUint32At(bytes + start + body);
        if (crc32Checksum(bytes + start, body) != stored) {
            outcome.stopCause = QStringLiteral("checksum mismatch");
            break;
        }
        ValueReader reader(data + start + kLengthSize, data + start + body, registry, owner);
        StoreKey key = reader.readKey();
        std::optional<StoreValue> value;
        // Bytes left between the value and the checksum are ignored: the
        // checksum vouches for them and the frame length says where the next begins.
        if (!reader.atEnd()) value = reader.readValue();
        onFrame(ParsedFrame{std::move(key), std::move(value), start, length});
        ++outcome.frameCount;
        start += length;
    }
    outcome.validEnd = start;
    return outcome;
}

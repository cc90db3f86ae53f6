#include "store/frame_parser.h"

#include "store/crc32.h"
#include "store/frame_source.h"
#include "store/store_format.h"
#include "store/value_reader.h"

#include <algorithm>
#include <exception>
#include <system_error>
#include <thread>
#include <vector>

using namespace store_format;

namespace {

// Files at least this large are checked by several threads at once: reading
// the bytes and their checksums are most of the work.
constexpr std::int64_t kBytesPerThread = 8 << 20;
constexpr unsigned kMaxThreads = 4;

struct Span {
    std::int64_t start;
    std::uint32_t length;
};

// The frames as their length fields lay them out, up to the first length
// that cannot be a frame's; stopCause says why the walk stopped early.
std::vector<Span> walkLengths(const FrameSource &source, QString &stopCause) {
    FrameSource::Reader reader(source);
    const std::int64_t size = source.size();
    std::vector<Span> spans;
    std::int64_t start = 0;
    while (start < size) {
        const std::int64_t remaining = size - start;
        if (remaining < static_cast<std::int64_t>(kLengthSize)) {
            stopCause = QStringLiteral("incomplete length field");
            break;
        }
        const std::uint32_t length = reader.uint32At(start);
        if (length < kMinFrameLength) {
            stopCause = QStringLiteral("frame length %1 below the minimum of 8").arg(length);
            break;
        }
        if (length > remaining) {
            stopCause = QStringLiteral("frame of %1 bytes but only %2 left in the file").arg(length).arg(remaining);
            break;
        }
        spans.push_back({start, length});
        start += length;
    }
    return spans;
}

// One frame, checked and decoded on its own.
struct Checked {
    bool intact = false;  // the checksum matches
    std::optional<StoreKey> key;
    std::optional<StoreValue> value;
    std::exception_ptr error;  // why an intact frame could not be decoded
};

// Texts decoded from a copy still point into the source's own bytes.
void check(const FrameSource &source, FrameSource::Reader &bytes, const Span &span, const LayoutRegistry &registry,
           const std::shared_ptr<const void> &owner, Checked &out) {
    const char *frame = bytes.bytes(span.start, span.length);
    const std::size_t body = span.length - kChecksumSize;
    if (crc32Checksum(frame, body) != readUint32(reinterpret_cast<const unsigned char *>(frame + body))) return;
    out.intact = true;
    try {
        ValueReader reader(frame + kLengthSize, frame + body, registry, owner, source.data() + span.start + kLengthSize);
        out.key = reader.readKey();
        // Bytes left between the value and the checksum are ignored: the
        // checksum vouches for them and the frame length says where the next begins.
        if (!reader.atEnd()) out.value = reader.readValue();
    } catch (...) {
        out.error = std::current_exception();
    }
}

// Checks all spans, splitting them by bytes among threads when the file is large.
std::vector<Checked> checkAll(const FrameSource &source, const std::vector<Span> &spans,
                              const LayoutRegistry &registry, const std::shared_ptr<const void> &owner) {
    const std::int64_t size = source.size();
    std::vector<Checked> checked(spans.size());
    // A failed read ends the range; the first failure is rethrown once all threads are done.
    std::vector<std::exception_ptr> readFailures(kMaxThreads);
    auto checkRange = [&](unsigned part, std::size_t from, std::size_t to) {
        try {
            FrameSource::Reader bytes(source);
            for (std::size_t i = from; i < to; ++i) check(source, bytes, spans[i], registry, owner, checked[i]);
        } catch (...) {
            readFailures[part] = std::current_exception();
        }
    };
    const unsigned cores = std::clamp(std::thread::hardware_concurrency(), 1u, kMaxThreads);
    const auto threads = static_cast<unsigned>(std::clamp<std::int64_t>(size / kBytesPerThread, 1, cores));
    auto rethrowReadFailure = [&] {
        for (const std::exception_ptr &failure : readFailures)
            if (failure) std::rethrow_exception(failure);
    };
    if (threads == 1 || spans.size() < threads) {
        checkRange(0, 0, spans.size());
        rethrowReadFailure();
        return checked;
    }
    // Cut points at equal shares of the bytes.
    std::vector<std::size_t> cuts{0};
    for (unsigned t = 1; t < threads; ++t) {
        const std::int64_t target = size * t / threads;
        const auto at = std::lower_bound(spans.begin() + static_cast<std::ptrdiff_t>(cuts.back()), spans.end(), target,
                                         [](const Span &s, std::int64_t offset) { return s.start < offset; });
        cuts.push_back(static_cast<std::size_t>(at - spans.begin()));
    }
    cuts.push_back(spans.size());
    std::vector<std::thread> helpers;
    unsigned t = 1;
    try {
        for (; t < threads; ++t) helpers.emplace_back(checkRange, t, cuts[t], cuts[t + 1]);
    } catch (const std::system_error &) {
        // No thread to be had: the ranges left are checked here.
    }
    checkRange(0, cuts[0], cuts[1]);
    for (; t < threads; ++t) checkRange(t, cuts[t], cuts[t + 1]);
    for (std::thread &helper : helpers) helper.join();
    rethrowReadFailure();
    return checked;
}

}  // namespace

ParseOutcome FrameParser::parse(const char *data, std::int64_t size, const LayoutRegistry &registry,
                                const std::function<void(ParsedFrame &&)> &onFrame,
                                const std::shared_ptr<const void> &owner, int fd) {
    ParseOutcome outcome;
    QString walkStop;
    const FrameSource source(data, size, fd);
    const std::vector<Span> spans = walkLengths(source, walkStop);
    std::vector<Checked> checked = checkAll(source, spans, registry, owner);
    // Handed over in file order up to the first damaged frame; an intact frame
    // before it that cannot be decoded fails the whole parse.
    for (std::size_t i = 0; i < spans.size(); ++i) {
        Checked &frame = checked[i];
        if (!frame.intact) {
            outcome.stopCause = QStringLiteral("checksum mismatch");
            break;
        }
        if (frame.error) std::rethrow_exception(frame.error);
        onFrame(ParsedFrame{std::move(*frame.key), std::move(frame.value), spans[i].start, spans[i].length});
        ++outcome.frameCount;
        outcome.validEnd = spans[i].start + spans[i].length;
    }
    if (outcome.stopCause.isEmpty()) outcome.stopCause = walkStop;
    return outcome;
}

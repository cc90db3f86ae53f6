#pragma once

#include "store/layout_registry.h"
#include "store/store_key.h"
#include "store/store_value.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

// One frame found in a box file; a missing value marks a deletion.
struct ParsedFrame {
    StoreKey key;
    std::optional<StoreValue> value;
    std::int64_t offset;
    std::uint32_t length;
};

// A stretch of a box file that holds no frame that checks: a damaged frame up
// to the next whole frame behind it, or an incomplete tail.
struct DroppedSpan {
    std::int64_t offset;
    std::int64_t length;
    // The frames it held as far as their length fields tell; at least 1.
    std::int64_t frames;
    QString cause;
};

// What parsing found. Damage is an expected event (a torn tail after a crash,
// a bad sector), reported here rather than thrown.
struct ParseOutcome {
    std::int64_t frameCount = 0;      // intact frames handed over
    std::vector<DroppedSpan> dropped; // in file order
    bool damaged() const { return !dropped.empty(); }
    std::int64_t droppedBytes() const;
    std::int64_t lostFrames() const;
};

// Parses the bytes of a box file from offset 0; texts point into them while
// owner (when given) keeps them alive. With fd, the file those bytes map,
// each frame is checked and decoded from a copy read from the file, so a
// page of the mapping is touched only when a text in it is used.
//
// Each intact frame is handed to onFrame in file order. A frame that does not
// check (bad length, short data, checksum mismatch) starts a dropped span,
// which ends where the next whole frame checks: the frame its length field
// points to, else the first later offset that holds one. Everything behind
// the damage is read as usual, so only the damaged frames are lost.
//
// A frame with a correct checksum whose content cannot be decoded throws:
// "Not enough bytes available.", "Unsupported key type. Frame might be
// corrupted.", "Cannot read, unknown typeId: n. Did you forget to register an
// adapter?", a FormatException for malformed UTF-8, or a TypeError from a
// record layout. A failed read of fd throws Exception.
class FrameParser {
public:
    static ParseOutcome parse(const char *data, std::int64_t size, const LayoutRegistry &registry,
                              const std::function<void(ParsedFrame &&)> &onFrame,
                              const std::shared_ptr<const void> &owner = nullptr, int fd = -1);
};

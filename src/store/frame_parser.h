#pragma once

#include "store/layout_registry.h"
#include "store/store_key.h"
#include "store/store_value.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

// One frame found in a box file; a missing value marks a deletion.
struct ParsedFrame {
    StoreKey key;
    std::optional<StoreValue> value;
    std::int64_t offset;
    std::uint32_t length;
};

// Where parsing stopped. A damaged or incomplete frame is an expected event
// (a torn tail after a crash), reported here rather than thrown.
struct ParseOutcome {
    std::int64_t frameCount = 0;
    std::int64_t validEnd = 0;  // the bytes before this offset are whole frames
    QString stopCause;          // empty when the data ended exactly after a frame
    bool damaged() const { return !stopCause.isEmpty(); }
};

// Parses the bytes of a box file from offset 0; texts point into them while
// owner (when given) keeps them alive. With fd, the file those bytes map,
// each frame is checked and decoded from a copy read from the file, and data
// is read only for the length fields. Each whole frame is handed to onFrame
// in file order. A frame with a correct checksum whose content cannot be
// decoded throws: "Not enough bytes available.", "Unsupported key type.
// Frame might be corrupted.", "Cannot read, unknown typeId: n. Did you forget
// to register an adapter?", a FormatException for malformed UTF-8, or a
// TypeError from a record layout. A failed read of fd throws Exception.
class FrameParser {
public:
    static ParseOutcome parse(const char *data, std::int64_t size, const LayoutRegistry &registry,
                              const std::function<void(ParsedFrame &&)> &onFrame,
                              const std::shared_ptr<const void> &owner = nullptr, int fd = -1);
};

#pragma once

#include "store/frame_parser.h"
#include "store/layout_registry.h"
#include "store/store_key.h"
#include "store/store_value.h"

#include <QString>
#include <cstdint>
#include <map>

// A box file read as opening it would read it, but without the lock and
// without changing anything, so it is safe beside a running Pendrel, which
// only appends to the file or renames a new one over it. Damage is reported,
// not repaired. The file is read into memory whole; texts point into that copy.
// Records are not bound to a box: the key of each is the one in `live`.
class BoxSnapshot {
public:
    // Reads box `name` (lower-cased) in root: its box file, or the compaction
    // file that opening would restore when the box file is missing. Throws
    // Exception when the file cannot be read or is not a regular file, and
    // FrameParser's decoding errors for an intact frame that cannot be decoded.
    static BoxSnapshot read(const QString &root, const QString &name, const LayoutRegistry &registry);

    QString path; // the file read
    std::int64_t fileSize = 0;
    std::map<StoreKey, StoreValue> live; // the live entries in key order
    std::int64_t obsolete = 0;           // entries replaced or deleted by later frames
    ParseOutcome outcome;
};

#pragma once

#include <cstddef>
#include <cstdint>

// The on-disk format of a box file, stated once for the encoder and the decoder.
//
// A box file is a plain concatenation of frames, no file header. Integers are
// little-endian.
//
//   offset 0      4 bytes  frame length L (the whole frame, this field and the checksum included)
//   offset 4      key      0x00 + uint32 (integer key) | 0x01 + uint8 n + n UTF-8 bytes (text key)
//   after key     value    one type byte + payload; absent in a deletion frame
//   offset L - 4  4 bytes  CRC-32 (zlib polynomial) of bytes 0 .. L - 5
//
// A frame whose key ends at L - 4 deletes that key. L is at least 8.
//
// Value payloads (counts and lengths are uint32, numbers IEEE 754 doubles):
//   0 null | 1 integer as double | 2 double | 3 flag byte | 4 text (n, UTF-8)
//   5 bytes (n, bytes) | 6 integer list (n, doubles) | 7 double list (n, doubles)
//   8 flag list (n, bytes) | 9 text list (n, then n times length + UTF-8)
//   10 any list (n, then n values) | 11 map (n, then n key/value pairs of values)
//   32 + type id: a registered record: uint8 field count N, then N times
//   (uint8 field index, value).
namespace store_format {

// Box file: name + extension; compaction file: name + extension + "c"; lock: name + ".lock".
inline constexpr const char *kBoxExtension = ".pdrl";
inline constexpr const char *kCompactionSuffix = "c";
inline constexpr const char *kLockExtension = ".lock";

// The little-endian uint32 at p (lengths, counts, integer keys, checksums).
inline std::uint32_t readUint32(const unsigned char *p) {
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
}

inline constexpr std::size_t kLengthSize = 4;
inline constexpr std::size_t kChecksumSize = 4;
inline constexpr std::uint32_t kMinFrameLength = kLengthSize + kChecksumSize;

inline constexpr std::uint8_t kIntKey = 0;
inline constexpr std::uint8_t kTextKey = 1;
inline constexpr std::size_t kMaxTextKeyBytes = 255;

enum TypeByte : std::uint8_t {
    kNull = 0,
    kInt = 1,
    kDouble = 2,
    kFlag = 3,
    kText = 4,
    kByteList = 5,
    kIntList = 6,
    kDoubleList = 7,
    kFlagList = 8,
    kTextList = 9,
    kAnyList = 10,
    kMap = 11,
    // 12 (links to another box) and 13..31 are never written and read as unknown.
    kFirstRecordType = 32,
};

inline constexpr int kMaxTypeId = 255 - kFirstRecordType; // 223

// Lists, maps and records nest at most this deep; the value a frame holds is
// level 1, each value inside a list, map or record one level deeper. The
// decoder refuses deeper values so that a hostile file cannot exhaust the
// stack, and the encoder refuses to write them, so that nothing it writes
// makes the box unreadable.
inline constexpr int kMaxNestingDepth = 512;

// The frame encoder's first buffer; it grows to the smallest power of two
// that is at least twice the bytes then required.
inline constexpr std::size_t kInitialEncodeBuffer = 4096;

// Compaction copies live frames through buffers of this size.
inline constexpr std::size_t kCompactionBuffer = 64000;

// Compact when more than this many entries are obsolete ...
inline constexpr int kCompactionMinDeleted = 60;
// ... and they exceed this share of the live entries.
inline constexpr double kCompactionRatio = 0.15;

} // namespace store_format

#pragma once

#include <cstddef>
#include <cstdint>

// CRC-32 exactly as zlib computes it (reflected polynomial 0xEDB88320, the
// register inverted before and after), continuing from crc. Uses the
// processor's carry-less multiply (x86-64) or CRC instructions (ARMv8) where
// present, which checks a box's frames several times faster than zlib.
std::uint32_t crc32Checksum(const void *data, std::size_t size, std::uint32_t crc = 0);

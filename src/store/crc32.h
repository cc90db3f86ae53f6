#pragma once

#include <cstddef>
#include <cstdint>

// CRC-32 exactly as zlib computes it (reflected polynomial 0xEDB88320, the
// register inverted before and after), continuing from crc. ISA-L picks the
// processor's fastest way at run time.
std::uint32_t crc32Checksum(const void *data, std::size_t size, std::uint32_t crc = 0);

/*
 * Passes the checksum on to ISA-L, which takes the running value first.
 */
#include "store/crc32.h"

#include <isa-l/crc.h>

std::uint32_t crc32Checksum(const void *data, std::size_t size, std::uint32_t crc) {
    return crc32_gzip_refl(crc, static_cast<const unsigned char *>(data), size);
}

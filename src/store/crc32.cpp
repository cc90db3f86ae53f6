#include "store/crc32.h"

#include <zlib.h>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define PENDREL_CRC_PCLMUL 1
#elif defined(__aarch64__) && defined(__ARM_FEATURE_CRC32)
#include <arm_acle.h>
#include <cstring>
#define PENDREL_CRC_ARM 1
#endif

namespace {

#if !PENDREL_CRC_ARM
std::uint32_t zlibCrc(std::uint32_t crc, const unsigned char *p, std::size_t n) {
    return static_cast<std::uint32_t>(crc32_z(crc, p, n));
}
#endif

#if PENDREL_CRC_PCLMUL

// Folding constants: reflect33(x^e mod P) for the distances folded, 512 bits
// (four lanes at once) and 128 bits; the low half of a lane travels 64 bits
// further than the high half.
constexpr long long kFold512Low = 0x154442bd4, kFold512High = 0x1c6e41596;
constexpr long long kFold128Low = 0x1751997d0, kFold128High = 0x0ccaa009e;

__attribute__((target("pclmul,sse2"))) inline __m128i fold(__m128i x, __m128i k) {
    return _mm_xor_si128(_mm_clmulepi64_si128(x, k, 0x00), _mm_clmulepi64_si128(x, k, 0x11));
}

__attribute__((target("pclmul,sse2"))) inline __m128i load(const unsigned char *p) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i *>(p));
}

// Needs at least 64 bytes. Folds all whole 16-byte blocks into one, whose
// own CRC (from a zero register) is the register after them, and hands
// that block and the remaining tail to zlib.
__attribute__((target("pclmul,sse2"))) std::uint32_t pclmulCrc(std::uint32_t crc, const unsigned char *p, std::size_t n) {
    const __m128i k512 = _mm_set_epi64x(kFold512High, kFold512Low);
    const __m128i k128 = _mm_set_epi64x(kFold128High, kFold128Low);
    // The starting register enters as if it were part of the first bytes.
    __m128i x0 = _mm_xor_si128(load(p), _mm_cvtsi32_si128(static_cast<int>(~crc)));
    __m128i x1 = load(p + 16), x2 = load(p + 32), x3 = load(p + 48);
    p += 64;
    n -= 64;
    for (; n >= 64; p += 64, n -= 64) {
        x0 = _mm_xor_si128(fold(x0, k512), load(p));
        x1 = _mm_xor_si128(fold(x1, k512), load(p + 16));
        x2 = _mm_xor_si128(fold(x2, k512), load(p + 32));
        x3 = _mm_xor_si128(fold(x3, k512), load(p + 48));
    }
    __m128i x = _mm_xor_si128(fold(x0, k128), x1);
    x = _mm_xor_si128(fold(x, k128), x2);
    x = _mm_xor_si128(fold(x, k128), x3);
    for (; n >= 16; p += 16, n -= 16) x = _mm_xor_si128(fold(x, k128), load(p));
    alignas(16) unsigned char block[16];
    _mm_store_si128(reinterpret_cast<__m128i *>(block), x);
    const std::uint32_t reg = ~zlibCrc(0xffffffffu, block, sizeof block);
    return zlibCrc(~reg, p, n);
}

bool hasPclmul() {
    static const bool supported = __builtin_cpu_supports("pclmul") && __builtin_cpu_supports("sse2");
    return supported;
}

#endif

#if PENDREL_CRC_ARM

std::uint32_t armCrc(std::uint32_t crc, const unsigned char *p, std::size_t n) {
    std::uint32_t reg = ~crc;
    for (; n >= 8; p += 8, n -= 8) {
        std::uint64_t word;
        std::memcpy(&word, p, 8);
        reg = __crc32d(reg, word);
    }
    for (; n > 0; ++p, --n) reg = __crc32b(reg, *p);
    return ~reg;
}

#endif

}  // namespace

std::uint32_t crc32Checksum(const void *data, std::size_t size, std::uint32_t crc) {
    const auto *p = static_cast<const unsigned char *>(data);
#if PENDREL_CRC_ARM
    return armCrc(crc, p, size);
#else
#if PENDREL_CRC_PCLMUL
    if (size >= 64 && hasPclmul()) return pclmulCrc(crc, p, size);
#endif
    return zlibCrc(crc, p, size);
#endif
}

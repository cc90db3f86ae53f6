#include "platform/large_page_heap.h"

#if defined(__linux__) && defined(__GLIBC__)
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

namespace {

constexpr std::uintptr_t kLargePage = 2 << 20;

bool systemGivesLargePagesOnRequest() {
    const int fd = ::open("/sys/kernel/mm/transparent_hugepage/enabled", O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    char mode[128] = {};
    const ssize_t n = ::read(fd, mode, sizeof mode - 1);
    ::close(fd);
    return n > 0 && std::strstr(mode, "[never]") == nullptr;
}

}  // namespace

void useLargePagesForHeap(std::size_t bytes) {
    if (!systemGivesLargePagesOnRequest()) return;
    // Large blocks (window images among them) come from the heap as well,
    // and the grown heap is kept rather than handed back at the next free.
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, static_cast<int>(bytes + (4 << 20)));
    // The next growth of the heap reaches `bytes` past the block that causes it.
    mallopt(M_TOP_PAD, static_cast<int>(bytes));
    void *probe = std::malloc(1 << 20);
    const auto start = (reinterpret_cast<std::uintptr_t>(probe) + kLargePage - 1) & ~(kLargePage - 1);
    const auto end = reinterpret_cast<std::uintptr_t>(::sbrk(0)) & ~(kLargePage - 1);
    // Only when the block came from the heap's own growth, as it does unless
    // the system refused to move the heap's end.
    if (probe && reinterpret_cast<std::uintptr_t>(probe) < end && end - start <= bytes + kLargePage)
        ::madvise(reinterpret_cast<void *>(start), end - start, MADV_HUGEPAGE);
    std::free(probe);
    mallopt(M_TOP_PAD, 128 << 10);
}
#else
void useLargePagesForHeap(std::size_t) {}
#endif

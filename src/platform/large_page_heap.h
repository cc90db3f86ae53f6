#pragma once

#include <cstddef>

// Backs the first `bytes` of the heap's growth with transparent huge pages,
// where the system hands them out on request (Linux with glibc, huge pages
// set to "madvise" or "always"); elsewhere it does nothing. Called first
// thing in the window process, before anything allocates much.
//
// Why: on virtual machines that shadow the guest's page tables, the first
// touch of each 4 KB page costs about 16 µs, which made first touches of
// fresh memory a fifth of the window's start-up. A 2 MB page costs about as
// much as one 4 KB page. The heap may keep up to `bytes` of address space
// it does not use; memory is taken as the heap is used, a 2 MB page at a time.
void useLargePagesForHeap(std::size_t bytes);

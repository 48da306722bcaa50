#include "heap_pages.h"

#include <cstdint>
#include <cstdlib>
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

void UseLargeHeapPages(std::size_t Reserve)
{
    constexpr std::uintptr_t LargePage = 2 * 1024 * 1024;
    // The heap grows by Reserve at once and keeps that much when it shrinks, so the range
    // marked below stays the heap's.
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    mallopt(M_TOP_PAD, static_cast<int>(Reserve));
    mallopt(M_TRIM_THRESHOLD, static_cast<int>(2 * Reserve));
    const auto before = reinterpret_cast<std::uintptr_t>(sbrk(0));
    // A block the heap cannot hold yet makes it grow; kept in a volatile so the pair is not
    // optimised away.
    void *volatile grow = std::malloc(1024 * 1024);
    std::free(grow);
    const auto after = reinterpret_cast<std::uintptr_t>(sbrk(0));
    const std::uintptr_t begin = (before + LargePage - 1) & ~(LargePage - 1);
    const std::uintptr_t end = after & ~(LargePage - 1);
    if (end > begin)
        madvise(reinterpret_cast<void *>(begin), end - begin, MADV_HUGEPAGE);
}

void ReturnFreeHeapPages()
{
    malloc_trim(0);
}

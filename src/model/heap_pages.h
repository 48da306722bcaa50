#pragma once
// Large memory pages for the heap of the program's main thread.
#include <cstddef>

// Reserves Reserve bytes of address space at the end of the heap and asks the system to back
// them with large (2 MB) pages where it can. Reading a large diary or track touches tens of
// megabytes of fresh memory, and each 4 KB page costs a fault when first touched: on some
// machines (virtual ones above all) those faults cost more than the reading itself. Nothing is
// taken from the system until it is used; blocks up to 32 MB come from the heap as well, so
// that the buffers of a read share it. Call once, first thing in main; without large pages
// (a system that has them switched off) the heap works as before.
void UseLargeHeapPages(std::size_t Reserve = std::size_t(256) << 20);

// Gives the heap's free pages back to the system, for after a large read whose working memory
// (a parsed document, the file's bytes) was let go.
void ReturnFreeHeapPages();

/*
 * Takes two readings of memory use, the QObjects below a root and the heap bytes in use; the
 * preprocessor picks the allocator to ask, by Clang's or GCC's sign of AddressSanitizer.
 */
#include "MemoryUse.h"

#include <malloc.h>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KIVO_ASAN_ALLOCATOR 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define KIVO_ASAN_ALLOCATOR 1
#endif

#ifdef KIVO_ASAN_ALLOCATOR
#include <sanitizer/allocator_interface.h>
#endif

long long objectCount(const QObject& root) {
    // findChildren() searches the whole tree but leaves out the root, hence the 1.
    return root.findChildren<QObject*>().size() + 1;
}

std::size_t heapInUse() {
#ifdef KIVO_ASAN_ALLOCATOR
    return __sanitizer_get_current_allocated_bytes();
#else
    const struct mallinfo2 m = mallinfo2();
    return m.uordblks + m.hblkhd;  // small chunks in the arenas, and large ones mapped apart
#endif
}

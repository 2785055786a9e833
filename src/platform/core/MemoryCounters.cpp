#include "platform/core/MemoryCounters.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace platform {

MemoryCounters MemoryCounters::Read() {
#if defined(__GLIBC__)
    // mallinfo2 walks the arenas without allocating; mmapped blocks count as allocated and held.
    const struct mallinfo2 info = mallinfo2();
    const auto bytes = [](std::size_t value) { return static_cast<int64_t>(value); };
    return {.allocated = bytes(info.uordblks + info.hblkhd),
            .reservedUnused = bytes(info.fordblks),
            .reserved = bytes(info.arena + info.hblkhd)};
#else
    return {};
#endif
}

}  // namespace platform

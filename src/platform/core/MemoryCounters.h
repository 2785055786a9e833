#pragma once

#include <cstdint>

namespace platform {

// The process's own heap counters, in bytes: what is handed out, what the allocator holds but
// has not handed out, and all it holds. Zero where the C library keeps no such counters.
struct MemoryCounters {
    int64_t allocated = 0;
    int64_t reservedUnused = 0;
    int64_t reserved = 0;

    static MemoryCounters Read();
};

}  // namespace platform

#pragma once

#include <cstddef>

namespace bench_support {

// Heap allocations made by the program so far. Every benchmark program links the replaced
// global operator new that counts them, so a benchmark can prove that a steady-state loop
// allocates nothing.
std::size_t AllocationCount();

}  // namespace bench_support

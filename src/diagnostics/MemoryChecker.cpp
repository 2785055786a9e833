/*
 * Converts byte counters to megabyte figures and keeps numbers and texts together, so the getters
 * return what the last Refresh stored.
 */
#include "diagnostics/MemoryChecker.h"

#include <fmt/format.h>

namespace diagnostics {

float MemoryChecker::ToMegabytes(int64_t bytes) {
    // The shift drops any remainder below 1024 bytes; the factor is 1/1024.
    return static_cast<float>(bytes >> 10) * 0.0009765625f;
}

std::string MemoryChecker::ToText(float megabytes) {
    return fmt::format("{:.1f} MB", megabytes);
}

void MemoryChecker::Refresh(const platform::MemoryCounters& counters) {
    _used = ToMegabytes(counters.allocated);
    _unused = ToMegabytes(counters.reservedUnused);
    _total = ToMegabytes(counters.reserved);
    _usedText = ToText(_used);
    _unusedText = ToText(_unused);
    _totalText = ToText(_total);
}

}  // namespace diagnostics

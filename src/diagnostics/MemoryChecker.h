#pragma once

#include <cstdint>
#include <string>

#include "platform/core/MemoryCounters.h"

namespace diagnostics {

// The heap's figures in mebibytes, for the debug console's memory display.
class MemoryChecker {
public:
    float Used() const { return _used; }
    float Unused() const { return _unused; }
    float Total() const { return _total; }
    const std::string& UsedText() const { return _usedText; }
    const std::string& UnusedText() const { return _unusedText; }
    const std::string& TotalText() const { return _totalText; }

    // Reads the process's counters.
    void Refresh() { Refresh(platform::MemoryCounters::Read()); }
    void Refresh(const platform::MemoryCounters& counters);

    // Whole kibibytes (rounded down) as mebibytes: 1,610,612,736 bytes give 1536.
    static float ToMegabytes(int64_t bytes);
    // "1536.0 MB".
    static std::string ToText(float megabytes);

private:
    float _used = 0.0f;
    float _unused = 0.0f;
    float _total = 0.0f;
    std::string _usedText;
    std::string _unusedText;
    std::string _totalText;
};

}  // namespace diagnostics

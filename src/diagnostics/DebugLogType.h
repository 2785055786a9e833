#pragma once

#include <cstdint>

namespace diagnostics {

// The kinds of log line the debug console tells apart.
enum class DebugLogType : int32_t { Error, Assert, Warning, Log, Exception };

}  // namespace diagnostics

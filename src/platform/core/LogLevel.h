/*
 * Log severities in ascending order, which Log::Write relies on when it compares levels.
 */
#pragma once

namespace platform {

enum class LogLevel : int { Debug = 0, Info = 1, Warning = 2, Error = 3 };

const char* ToString(LogLevel level);

}  // namespace platform

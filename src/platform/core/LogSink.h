#pragma once

#include <string_view>

#include "platform/core/LogLevel.h"

namespace platform {

// Receives every log line at or above the log's minimum level.
class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void Write(LogLevel level, std::string_view text) = 0;
};

}  // namespace platform

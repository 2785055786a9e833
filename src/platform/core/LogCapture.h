#pragma once

#include <string>
#include <vector>

#include "platform/core/LogSink.h"

namespace platform {

// Collects log lines while it lives (tests, and tools that show the log on screen).
class LogCapture final : public LogSink {
public:
    struct Line {
        LogLevel level;
        std::string text;
    };

    LogCapture();
    ~LogCapture() override;
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    void Write(LogLevel level, std::string_view text) override;

    const std::vector<Line>& Lines() const { return _lines; }
    std::vector<std::string> Texts(LogLevel level) const;  // the lines of exactly that level
    bool Contains(std::string_view fragment) const;
    void Clear() { _lines.clear(); }

private:
    std::vector<Line> _lines;
};

}  // namespace platform

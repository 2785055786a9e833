#pragma once

#include <fmt/format.h>

#include <string>
#include <string_view>
#include <utility>

#include "platform/core/LogLevel.h"
#include "platform/core/LogSink.h"

namespace platform {

// The game's log: one line per message, at four levels. Texts with arguments are fmt format
// strings with positional fields ("[{0}] loaded {1}"); a text given alone is written as it stands,
// braces included. A format text that does not match its arguments is written unformatted with an
// error marker rather than throwing, so a logging mistake never takes the game down.
class Log {
public:
    template <class... Args>
    static void Debug(std::string_view format, Args&&... args) {
        Write(LogLevel::Debug, format, std::forward<Args>(args)...);
    }
    template <class... Args>
    static void Info(std::string_view format, Args&&... args) {
        Write(LogLevel::Info, format, std::forward<Args>(args)...);
    }
    template <class... Args>
    static void Warning(std::string_view format, Args&&... args) {
        Write(LogLevel::Warning, format, std::forward<Args>(args)...);
    }
    template <class... Args>
    static void Error(std::string_view format, Args&&... args) {
        Write(LogLevel::Error, format, std::forward<Args>(args)...);
    }

    // Lines below this level are dropped before formatting. Info by default; --verbose lowers it.
    static void SetMinimumLevel(LogLevel level);
    static LogLevel MinimumLevel();

    // Sinks besides the console. A sink must be removed before it is destroyed.
    static void AddSink(LogSink* sink);
    static void RemoveSink(LogSink* sink);
    // The console sink writes to standard error; tests and tools may silence it.
    static void SetConsoleEnabled(bool enabled);

private:
    template <class... Args>
    static void Write(LogLevel level, std::string_view format, Args&&... args) {
        if (level < MinimumLevel()) {
            return;
        }
        if constexpr (sizeof...(Args) == 0) {
            Emit(level, format);
        } else {
            std::string text;
            try {
                text = fmt::format(fmt::runtime(format), std::forward<Args>(args)...);
            } catch (const fmt::format_error& e) {
                text = std::string(format) + " <log format error: " + e.what() + ">";
            }
            Emit(level, text);
        }
    }

    static void Emit(LogLevel level, std::string_view text);
};

}  // namespace platform

/*
 * Holds the log's shared settings and delivers each line that passed the level check in
 * Log::Write. Standard error comes first, with colour markup rendered; the sinks follow in the
 * order they were added and receive the text with its markup.
 */
#include "platform/core/Log.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/core/LogColorMarkup.h"

namespace platform {

namespace {

struct LogState {
    LogLevel minimum = LogLevel::Info;
    bool console = true;
    std::vector<LogSink*> sinks;
};

// Built on first use, so logging from another file's static initialiser finds it ready.
LogState& State() {
    static LogState state;
    return state;
}

}  // namespace

const char* ToString(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return "debug";
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "?";
}

void Log::SetMinimumLevel(LogLevel level) {
    State().minimum = level;
}

LogLevel Log::MinimumLevel() {
    return State().minimum;
}

void Log::AddSink(LogSink* sink) {
    State().sinks.push_back(sink);
}

void Log::RemoveSink(LogSink* sink) {
    // Erases every occurrence of the pointer, so a sink added twice is gone after one call.
    std::erase(State().sinks, sink);
}

void Log::SetConsoleEnabled(bool enabled) {
    State().console = enabled;
}

void Log::Emit(LogLevel level, std::string_view text) {
    LogState& state = State();
    if (state.console) {
        // Asked for each line: standard error may be redirected while the game runs.
        const std::string shown = LogColorMarkup::Render(text, LogColorMarkup::OutputOf(stderr));
        // Info lines go out bare; other levels get a prefix, as in "warning: low memory".
        if (level == LogLevel::Info) {
            std::fprintf(stderr, "%s\n", shown.c_str());
        } else {
            std::fprintf(stderr, "%s: %s\n", ToString(level), shown.c_str());
        }
    }
    // A sink may remove itself while writing; walk a copy of the (short) list.
    const std::vector<LogSink*> sinks = state.sinks;
    // A sink added from within Write is not in this copy and receives nothing until a later Emit.
    for (LogSink* sink : sinks) {
        sink->Write(level, text);
    }
}

}  // namespace platform

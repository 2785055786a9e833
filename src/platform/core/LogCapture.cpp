/*
 * Registers itself as a log sink for its whole lifetime and stores the lines it receives for later
 * searching.
 */
#include "platform/core/LogCapture.h"

#include "platform/core/Log.h"

namespace platform {

LogCapture::LogCapture() {
    Log::AddSink(this);
}

LogCapture::~LogCapture() {
    Log::RemoveSink(this);
}

void LogCapture::Write(LogLevel level, std::string_view text) {
    // Copied because the view may point into a string local to Log::Write.
    _lines.push_back(Line{level, std::string(text)});
}

std::vector<std::string> LogCapture::Texts(LogLevel level) const {
    std::vector<std::string> texts;
    for (const auto& line : _lines) {
        if (line.level == level) {
            texts.push_back(line.text);
        }
    }
    return texts;
}

// The match is case-sensitive and ignores the level; an empty fragment matches once any line is
// stored.
bool LogCapture::Contains(std::string_view fragment) const {
    for (const auto& line : _lines) {
        if (line.text.find(fragment) != std::string::npos) {
            return true;
        }
    }
    return false;
}

}  // namespace platform

#pragma once

#include <optional>
#include <string>

#include "tools/Replay.h"

namespace tools {

// Reads replay files, refusing with one line anything that is not a well-formed recording:
// a wrong magic or format version, a count beyond Replay's bounds (ReplayLimits), a level file
// named twice, frames out of order, an unknown event, an end record too far beyond the last
// frame, a file larger than Replay::MaxFileBytes or one that is not a regular file. Every count
// is checked against the bytes left before anything is allocated for it. A last frame record
// cut short (the recording was killed while writing it) is left out; a header cut short is
// refused.
class ReplayReader {
public:
    static std::optional<Replay> Read(const std::string& bytes, std::string& error);
    static std::optional<Replay> ReadFile(const std::string& path, std::string& error);
};

}  // namespace tools

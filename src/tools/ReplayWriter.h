#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/input/InputEvent.h"
#include "tools/Replay.h"

namespace tools {

// Writes a replay file as the run goes: the header at once, then a record for every frame
// (six bytes for a frame without input), each flushed whole, so a run ended by a crash or a kill
// leaves a file that plays back up to its last whole frame: the crash's own frame included.
class ReplayWriter {
public:
    ReplayWriter() = default;
    ~ReplayWriter();
    ReplayWriter(const ReplayWriter&) = delete;
    ReplayWriter& operator=(const ReplayWriter&) = delete;

    // Creates `path` (replacing it) with the header of `start` (its frames are not written);
    // false with the reason in `error` when it cannot.
    bool Open(const std::string& path, const Replay& start, std::string& error);
    // The input of frame `number`; frames come in increasing order.
    void WriteFrame(int64_t number, const std::vector<platform::InputEvent>& events);
    // Marks the run as ended normally after `frameCount` frames and closes the file.
    void Finish(int64_t frameCount);

    // The bytes of a header and of one frame record, as the file holds them.
    static std::string EncodeHeader(const Replay& start);
    static std::string EncodeFrame(int64_t number, const std::vector<platform::InputEvent>& events);

private:
    void Put(const std::string& bytes);

    std::FILE* _file = nullptr;
    int64_t _lastWritten = -1;
};

}  // namespace tools

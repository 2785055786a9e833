#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/input/InputEvent.h"
#include "tools/Replay.h"
#include "tools/ReplayLimits.h"

namespace tools {

// Writes a replay file as the run goes: the header at once, then a record for every frame
// (six bytes for a frame without input), each flushed whole, so a run ended by a crash or a kill
// leaves a file that plays back up to its last whole frame: the crash's own frame included.
//
// The writer holds itself to the reader's bounds (ReplayLimits, Replay::MaxFileBytes with room
// for the end record): before a frame that would break one, or when the file cannot be written,
// it stops recording and says so in a warning. The file is then left as a killed run's, and
// plays back every frame before that one.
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
    // Marks the run as ended normally after `frameCount` frames and closes the file (nothing
    // when recording has stopped).
    void Finish(int64_t frameCount);
    // False once recording has stopped short of the run's end (or never started).
    bool Recording() const { return _file != nullptr; }
    // True once the file refused a write (a full disk, an I/O error), the end record's included:
    // the recording is then shorter than the run for a fault, not for a bound.
    bool WriteFailed() const { return _writeFailed; }

    // The bytes of a header and of one frame record, as the file holds them.
    static std::string EncodeHeader(const Replay& start);
    static std::string EncodeFrame(int64_t number, const std::vector<platform::InputEvent>& events);

private:
    // Writes and flushes `bytes`; false when the file takes them not.
    bool Put(const std::string& bytes);
    // Ends the recording before frame `number` for `reason`, with a warning.
    void Stop(int64_t number, const std::string& reason);

    std::FILE* _file = nullptr;
    std::string _path;
    std::size_t _bytes = 0;  // written so far
    int64_t _lastWritten = -1;
    bool _writeFailed = false;
    ReplayLimits _limits;
};

}  // namespace tools

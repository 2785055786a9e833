#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "tools/Replay.h"
#include "tools/ReplayWriter.h"

namespace platform {
class InputSystem;
}

namespace tools {

// Ties a recording or a playback to the input system for one run: recording writes what
// reaches the input each frame; playback feeds the recorded input back, frame by frame, in
// place of the live one. Frames are counted from the first input phase after Record or Play.
class ReplaySession {
public:
    ReplaySession() = default;
    ~ReplaySession();
    ReplaySession(const ReplaySession&) = delete;
    ReplaySession& operator=(const ReplaySession&) = delete;

    // Starts writing `path` with the header of `start` and the data directory's save file as it
    // is now, the state the replay starts from; false with the reason when it cannot.
    bool Record(platform::InputSystem& input, const std::string& path, const Replay& start,
                std::string& error);
    // Marks the recording as ended normally (a run that did not get here is played back up to
    // its last whole frame). False when the file refused a write at any time in the run (the
    // recording stopped then, with a warning); a stop at one of the replay's bounds is not one.
    [[nodiscard]] bool FinishRecording();

    void Play(platform::InputSystem& input, Replay replay);

    int64_t Frame() const { return _frame; }

private:
    platform::InputSystem* _input = nullptr;
    ReplayWriter _writer;
    Replay _replay;
    std::size_t _next = 0;  // the playback's next frame record
    int64_t _frame = 0;     // frames whose input has been taken
};

}  // namespace tools

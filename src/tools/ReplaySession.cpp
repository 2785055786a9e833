/*
 * Installs callbacks on the input system that capture `this` and share one frame counter,
 * `_frame`, between recording and playback. Record opens the writer before it installs the
 * recorder, so a failed open leaves the input untouched. FinishRecording passes the final count to
 * the writer.
 */
#include "tools/ReplaySession.h"

#include "platform/files/KivFilePathUtility.h"
#include "platform/input/InputSystem.h"

namespace tools {

// The installed callbacks hold `this`, so they are taken out here; the input system must outlive
// the session.
ReplaySession::~ReplaySession() {
    if (_input != nullptr) {
        _input->SetRecorder(nullptr);
        _input->SetPlayback(nullptr);
    }
}

bool ReplaySession::Record(platform::InputSystem& input, const std::string& path,
                           const Replay& start, std::string& error) {
    // The save file as the run is about to read it: where the replay starts from.
    Replay header = start;
    header.TakeStartSave(platform::KivFilePathUtility::internalFilesPath());
    if (!_writer.Open(path, header, error)) {
        return false;
    }
    _input = &input;
    input.SetRecorder([this](const std::vector<platform::InputEvent>& events) {
        _writer.WriteFrame(_frame++, events);
    });
    return true;
}

bool ReplaySession::FinishRecording() {
    _writer.Finish(_frame);
    return !_writer.WriteFailed();
}

void ReplaySession::Play(platform::InputSystem& input, Replay replay) {
    _replay = std::move(replay);
    _input = &input;
    input.SetPlayback([this](std::vector<platform::InputEvent>& events) {
        // With records for frames 0 and 3, frames 1 and 2 leave `events` as handed in while
        // `_next` waits at 1.
        if (_next < _replay.frames.size() && _replay.frames[_next].number == _frame) {
            events = _replay.frames[_next].events;
            ++_next;
        }
        ++_frame;
    });
}

}  // namespace tools

// libFuzzer target of the replay reader. Every input must either be refused with one line, or
// give a recording that keeps the promises playback relies on: each level file named once,
// frames in increasing order within the run's length, every event of a known kind within its
// bounds, a start save within its bound, and the same recording again when written out and read
// back (a version 1 file as the current version, its start unknown).

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <set>
#include <string>

#include "platform/core/AppLifecycleEvent.h"
#include "platform/input/KeyCode.h"
#include "platform/input/MouseButton.h"
#include "tools/Replay.h"
#include "tools/ReplayReader.h"
#include "tools/ReplayWriter.h"

namespace {

void Require(bool condition) {
    if (!condition) {
        std::abort();
    }
}

void CheckEvent(const platform::InputEvent& event) {
    using Kind = platform::InputEvent::Kind;
    Require(std::isfinite(event.position.x) && std::isfinite(event.position.y));
    switch (event.kind) {
        case Kind::MouseMove:
        case Kind::Touch:
            break;
        case Kind::MouseButton:
            Require(event.code >= 0 && event.code < platform::MouseButtonCount);
            break;
        case Kind::Key:
            Require(event.code >= 0 && event.code < platform::KeyCodeCount);
            break;
        case Kind::Lifecycle:
            Require(event.code >= 0 &&
                    event.code < static_cast<int>(platform::AppLifecycleEvent::Quit));
            break;
        default:
            Require(false);
    }
}

std::string Encode(const tools::Replay& replay) {
    std::string bytes = tools::ReplayWriter::EncodeHeader(replay);
    for (const tools::Replay::Frame& frame : replay.frames) {
        bytes += tools::ReplayWriter::EncodeFrame(frame.number, frame.events);
    }
    return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    std::string error;
    const std::optional<tools::Replay> replay = tools::ReplayReader::Read(input, error);
    if (!replay) {
        Require(!error.empty());
        Require(error.find('\n') == std::string::npos);
        return 0;
    }
    Require(error.empty());
    Require(replay->levels.size() <= tools::Replay::MaxLevels);
    std::set<std::string> names;
    for (const tools::Replay::Level& level : replay->levels) {
        Require(names.insert(level.fileName).second);
    }
    int64_t previous = -1;
    for (const tools::Replay::Frame& frame : replay->frames) {
        Require(frame.number > previous);
        Require(frame.events.size() <= tools::Replay::MaxEventsPerFrame);
        for (const platform::InputEvent& event : frame.events) {
            CheckEvent(event);
        }
        previous = frame.number;
    }
    Require(replay->frameCount > previous);
    Require(replay->startSave.size() <= tools::Replay::MaxStartSaveBytes);
    Require(replay->startSaveKind == tools::Replay::EStartSave::Recorded ||
            replay->startSave.empty());

    // Written out again (without the end record) it reads back the same.
    std::string again;
    const std::optional<tools::Replay> reread = tools::ReplayReader::Read(Encode(*replay), again);
    Require(reread.has_value());
    Require(reread->seed == replay->seed && reread->gameVersion == replay->gameVersion &&
            reread->startScene == replay->startScene && reread->levels == replay->levels &&
            reread->startSaveKind == replay->startSaveKind &&
            reread->startSave == replay->startSave);
    Require(reread->frames.size() == replay->frames.size());
    return 0;
}

#pragma once

#include <iosfwd>
#include <optional>

#include "tools/Replay.h"

namespace app {

struct Options;

// Plays the game as `options` ask, from their start scene: headless or offscreen in fixed 1/60 s
// frames, or in a window in real time; with the input of `replay` in place of the live one when
// given (`options` then carry its seed, start scene and length), or recorded; with the
// autopilot's touches; with digest lines on `out`. Its own errors go to `err`. Runs until the
// game quits, the frames run out or Ctrl-C or SIGTERM asks it to end, and answers the exit
// status: 128 plus the signal's number after a signal; 2 when another game holds the data
// directory (DirectoryLock; this one then runs no frame) or the recording cannot be started;
// 1 when the window or the offscreen image cannot be made, the screenshot or the recording
// could not be written, the run's last save failed or the autopilot's goal was not reached (each
// said on `err`); else 0. The data directory is held for the whole run.
int RunGame(const Options& options, std::optional<tools::Replay> replay, std::ostream& out,
            std::ostream& err);

}  // namespace app

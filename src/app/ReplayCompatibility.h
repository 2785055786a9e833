#pragma once

#include <string>
#include <vector>

#include "tools/Replay.h"

namespace shell {
class LevelLibrary;
}

namespace app {

// The level files of `levels` by name and content hash, as a replay's header keeps them.
std::vector<tools::Replay::Level> LevelHashes(const shell::LevelLibrary& levels);

// Why `replay` would not play this build's game with `levels` the way it was recorded, or an
// empty text.
std::string ReplayMismatch(const tools::Replay& replay, const shell::LevelLibrary& levels);

}  // namespace app

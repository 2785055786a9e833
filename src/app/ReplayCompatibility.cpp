/*
 * Decides whether a recording fits this build: the game version is compared first, and the level
 * files are hashed only when it matches.
 */
#include "app/ReplayCompatibility.h"

#include <fmt/format.h>

#include "shell/LevelLibrary.h"

namespace app {

std::vector<tools::Replay::Level> LevelHashes(const shell::LevelLibrary& levels) {
    std::vector<std::string> fileNames;
    // The reports cover refused files too, so those count in the comparison as well.
    for (const game::LevelDirectory::FileReport& report : levels.Reports()) {
        fileNames.push_back(report.fileName);
    }
    return tools::Replay::HashLevelFiles(levels.Directory(), fileNames);
}

std::string ReplayMismatch(const tools::Replay& replay, const shell::LevelLibrary& levels) {
    if (replay.gameVersion != STORMRUNNER_VERSION) {
        return fmt::format("was recorded by version {0}, this is {1}",
                           tools::Replay::Shown(replay.gameVersion), STORMRUNNER_VERSION);
    }
    return replay.LevelMismatch(LevelHashes(levels));
}

}  // namespace app

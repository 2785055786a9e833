#include "app/ReplayCompatibility.h"

#include <fmt/format.h>

#include <algorithm>

#include "shell/LevelLibrary.h"

namespace app {

std::vector<tools::Replay::Level> LevelHashes(const shell::LevelLibrary& levels) {
    std::vector<std::string> fileNames;
    for (const game::LevelDirectory::FileReport& report : levels.Reports()) {
        fileNames.push_back(report.fileName);
    }
    return tools::Replay::HashLevelFiles(levels.Directory(), fileNames);
}

std::string ReplayMismatch(const tools::Replay& replay, const shell::LevelLibrary& levels) {
    if (replay.gameVersion != STORMRUNNER_VERSION) {
        return fmt::format("was recorded by version {0}, this is {1}", replay.gameVersion,
                           STORMRUNNER_VERSION);
    }
    const std::vector<tools::Replay::Level> here = LevelHashes(levels);
    for (const tools::Replay::Level& recorded : replay.levels) {
        const auto found = std::find_if(here.begin(), here.end(), [&](const auto& level) {
            return level.fileName == recorded.fileName;
        });
        if (found == here.end() || found->hash != recorded.hash) {
            return "was recorded with another " + recorded.fileName;
        }
    }
    if (here.size() != replay.levels.size()) {
        return fmt::format("was recorded with {0} level files, this game has {1}",
                           replay.levels.size(), here.size());
    }
    return {};
}

}  // namespace app

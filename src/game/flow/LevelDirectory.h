#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/flow/GameContext.h"
#include "game/flow/LevelContext.h"

namespace game {

// The level files of one folder: "level1.json", "level2.json", ... (level numbers 1 to 999).
// Every file is read and checked on its own, so a broken one costs only its own level.
class LevelDirectory {
public:
    static constexpr int32_t MaxLevel = 999;

    struct FileReport {
        std::string fileName;
        int32_t level = 0;
        std::shared_ptr<const LevelContext> context;  // null when refused
        std::string error;                            // one line when refused
    };

    // Reads every level file of `directory`; the reports come in level order. A folder that
    // cannot be listed gives one refused report naming it.
    static std::vector<FileReport> Load(const std::string& directory);

    // The level sequence of the loaded levels: the list indexed by level number (no entry where
    // a level has no usable file), looping from level 2 to the highest level loaded.
    static GameContext::Settings ToGameContext(const std::vector<FileReport>& reports);

    // The "levels" folder of the game's assets: next to the executable when the build copied
    // them there, else in the source tree; empty when neither exists.
    static std::string DefaultDirectory();
};

}  // namespace game

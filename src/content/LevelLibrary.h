#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/flow/GameContext.h"
#include "game/flow/LevelDirectory.h"

namespace content {

// The levels of this run: read once from a folder of level files, each registered as the scene
// "InGameLevel{n}", and handed to the game as its GameContext.
class LevelLibrary {
public:
    // Reads the level files of `directory` (empty: LevelDirectory::DefaultDirectory()),
    // registers a level scene per loaded level, and answers the reports in level order; the
    // caller tells the player about refused files.
    static const std::vector<game::LevelDirectory::FileReport>& Load(std::string directory);

    // The reports of the last Load, in level order.
    static const std::vector<game::LevelDirectory::FileReport>& Reports();
    // The folder last loaded (empty before Load, or when no folder was found).
    static const std::string& Directory();
    // The level sequence of the loaded levels; the default, empty one before Load.
    static std::shared_ptr<const game::GameContext> GameContext();
};

}  // namespace content

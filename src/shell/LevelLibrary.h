#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/flow/GameContext.h"
#include "game/flow/LevelDirectory.h"

namespace shell {

// The levels of one run of the game: the level files of one folder, read once, and the level
// sequence they make, which the game is handed as its GameContext. A plain value owned by
// whoever runs the game; the scenes built from it keep what they need of it.
class LevelLibrary {
public:
    // No level files: no reports, no folder and the default, empty level sequence.
    LevelLibrary();

    // Reads the level files of `directory` (empty: LevelDirectory::DefaultDirectory()). A folder
    // that cannot be found is one refused report; the caller tells the player about refused
    // files.
    static LevelLibrary Load(std::string directory);

    // In level order.
    const std::vector<game::LevelDirectory::FileReport>& Reports() const { return _reports; }
    // The folder read (empty when none was, or when no folder was found).
    const std::string& Directory() const { return _directory; }
    // The level sequence of the loaded levels.
    const std::shared_ptr<const game::GameContext>& GameContext() const { return _gameContext; }

private:
    std::string _directory;
    std::vector<game::LevelDirectory::FileReport> _reports;
    std::shared_ptr<const game::GameContext> _gameContext;
};

}  // namespace shell

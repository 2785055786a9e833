/*
 * Builds the level sequence for a run from a folder of level files. Load settles on a folder,
 * collects one report per file and turns the reports into the game context.
 */
#include "shell/LevelLibrary.h"

#include <utility>

namespace shell {

LevelLibrary::LevelLibrary() : _gameContext(std::make_shared<game::GameContext>()) {}

LevelLibrary LevelLibrary::Load(std::string directory) {
    LevelLibrary library;
    if (directory.empty()) {
        directory = game::LevelDirectory::DefaultDirectory();
    }
    library._directory = directory;
    // Still empty after the default was tried, so no folder exists. The single report has a null
    // context and carries the error text.
    if (directory.empty()) {
        library._reports.push_back({.fileName = "assets/levels",
                                    .context = nullptr,
                                    .error = "assets/levels: (folder): not found next to the game "
                                             "or in its source tree; name one with --levels DIR"});
    } else {
        library._reports = game::LevelDirectory::Load(directory);
    }
    // Replaces the constructor's empty context in both cases, even when the only report is the
    // refused one.
    library._gameContext =
        std::make_shared<game::GameContext>(game::LevelDirectory::ToGameContext(library._reports));
    return library;
}

}  // namespace shell

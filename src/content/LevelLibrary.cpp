/*
 * Keeps one process-wide record of the loaded level folder and registers a scene builder for each
 * level that could be read. Load fills the record and derives the game context from its reports;
 * the other methods hand out what the last Load left. The references they return point into that
 * record, so another Load changes what they show.
 */
#include "content/LevelLibrary.h"

#include "content/LevelSceneContent.h"
#include "game/flow/LevelSceneLoader.h"
#include "platform/core/SceneManager.h"

namespace content {

namespace {

struct Library {
    std::string directory;
    std::vector<game::LevelDirectory::FileReport> reports;
    // Starts as an empty context, not null, so there is one to hand out before the first Load.
    std::shared_ptr<const game::GameContext> gameContext = std::make_shared<game::GameContext>();
};

Library& TheLibrary() {
    static Library library;
    return library;
}

}  // namespace

const std::vector<game::LevelDirectory::FileReport>& LevelLibrary::Load(std::string directory) {
    Library& library = TheLibrary();
    if (directory.empty()) {
        directory = game::LevelDirectory::DefaultDirectory();
    }
    library.directory = directory;
    library.reports.clear();
    // Tested again because the default lookup may find nothing either; that failure becomes a
    // report with a null context, like a refused file.
    if (directory.empty()) {
        library.reports.push_back({.fileName = "assets/levels",
                                   .context = nullptr,
                                   .error = "assets/levels: (folder): not found next to the game "
                                            "or in its source tree; name one with --levels DIR"});
    } else {
        library.reports = game::LevelDirectory::Load(directory);
    }
    for (const game::LevelDirectory::FileReport& report : library.reports) {
        if (report.context == nullptr) {
            continue;
        }
        // The lambda holds its own shared pointer, so the scene can still be built after a later
        // Load has cleared the reports.
        platform::SceneManager::RegisterScene(game::LevelSceneLoader::SceneName(report.level),
                                              [context = report.context](platform::Scene& scene) {
                                                  BuildLevelScene(scene, context);
                                              });
    }
    library.gameContext =
        std::make_shared<game::GameContext>(game::LevelDirectory::ToGameContext(library.reports));
    return library.reports;
}

const std::vector<game::LevelDirectory::FileReport>& LevelLibrary::Reports() {
    return TheLibrary().reports;
}

const std::string& LevelLibrary::Directory() {
    return TheLibrary().directory;
}

std::shared_ptr<const game::GameContext> LevelLibrary::GameContext() {
    return TheLibrary().gameContext;
}

}  // namespace content

#pragma once

#include <cstdint>
#include <string>

namespace game {

// Loads the level scene "InGameLevel{n}" of the saved level, forced (the scene shown is rebuilt
// too). A saved level without a level file (a save from a larger level set, or a level whose
// file was refused) would leave nothing to show: the level that play would reach next takes its
// place (GameContext::PlayableLevel), and the save record is set to it so that progress goes on
// from there.
class LevelSceneLoader {
public:
    static void LoadSavedLevel();

    // The name of level `level`'s scene, "InGameLevel{n}": the one name the level scenes are
    // registered and loaded under.
    static std::string SceneName(int32_t level);
};

}  // namespace game

// A level scene started by its name, as `--scene InGameLevel3` does, over a save that says
// level 1: everything that names the level names the one being played.

#include <gtest/gtest.h>

#include <memory>

#include "content/LevelSceneContent.h"
#include "game/flow/GameContext.h"
#include "game/flow/InGameScene.h"
#include "game/flow/LevelFileReader.h"
#include "persistence/SaveDataManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/LogCapture.h"
#include "platform/core/SceneManager.h"
#include "platform/files/ScopedDataDirectory.h"
#include "platform/ui/Label.h"
#include "support/SceneHarness.h"
#include "tools/Autopilot.h"

namespace {

// A short straight run to the goal with one waiting zombie on the road.
constexpr const char* Course = R"({"format": 1, "ground": {"center": [0, 20], "size": [40, 80]},
    "path": [[0, 0], [0, 40]], "goal": {"center": [0, 36], "size": [12, 2]},
    "camera": {"offset": [0, 5.5, -8]},
    "zombies": [{"position": [0, 14], "autoWake": false}]})";

TEST(LevelStartedByName, TheLabelTheAnalyticsAndTheAutopilotNameTheLevelPlayed) {
    testing_support::ScopedDataDirectory data;
    testing_support::SceneHarness harness({.screenWidth = 540, .screenHeight = 960, .seed = 1});
    const game::LevelFileReader::Result level =
        game::LevelFileReader::Read(Course, 3, "level3.json");
    ASSERT_NE(level.level, nullptr) << level.error;
    platform::SceneManager::RegisterScene(
        "InGameLevel3", [context = level.level](platform::Scene& scene) {
            content::BuildLevelScene(scene, context, std::make_shared<game::GameContext>());
        });
    platform::LogCapture log;
    tools::Autopilot::Create({});
    harness.LoadScene("InGameLevel3");
    const persistence::SaveData& record = *persistence::SaveDataManager::SaveData();
    EXPECT_EQ(record.StageLevel, 3);
    EXPECT_EQ(platform::FindFirstObjectByType<game::InGameScene>()->CurrentLevel(), 3);
    platform::GameObject* label = harness.Find("InGameCanvas/Hud/Level");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->GetComponentInChildren<platform::Label>()->Text(), "LEVEL3");

    for (int frame = 0; frame < 60 * 20 && !log.Contains("[Autopilot] clear 1"); ++frame) {
        harness.Step();
    }
    EXPECT_TRUE(log.Contains("[Autopilot] clear 1: level 3, 1 kills"));
    // Started without the boot scene, the service itself is not running: its lines say what the
    // events would carry.
    EXPECT_TRUE(log.Contains("SendGameStartEvent => Loop_0:Level_3"));
    EXPECT_TRUE(log.Contains("SendGameClearEvent => Loop_0:Level_3"));
    EXPECT_EQ(record.StageLevel, 4) << "progress goes on from the level played";
}

}  // namespace

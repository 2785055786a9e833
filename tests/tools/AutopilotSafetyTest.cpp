/*
 * Drives the real level scene with the autopilot to see when it dares to strike a zombie. Each
 * case turns a small JSON course into a level, registers a scene that builds it, creates the
 * autopilot, loads the scene and steps 150 frames. The outcome is read from the scene's managers:
 * either the zombie dies and the runner lives, or the strike is withheld and the runner dies.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "content/LevelSceneContent.h"
#include "game/flow/GameContext.h"
#include "game/flow/InGameScene.h"
#include "game/flow/LevelFileReader.h"
#include "game/player/PlayerActor.h"
#include "game/player/PlayerManager.h"
#include "game/stage/EnemyActor.h"
#include "game/stage/EnemyManager.h"
#include "game/stage/GimmickActor.h"
#include "game/stage/GimmickManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/files/ScopedDataDirectory.h"
#include "support/SceneHarness.h"
#include "tools/Autopilot.h"

namespace {

// A short straight run with one waiting zombie on the road `zombieZ` ahead, and drum cans.
std::string Course(float zombieZ, const std::string& cans) {
    // An empty `cans` leaves an empty drumCans array, so one template serves the courses with and
    // without cans.
    return R"({"format": 1, "ground": {"center": [0, 20], "size": [40, 80]},
               "path": [[0, 0], [0, 40]], "goal": {"center": [0, 36], "size": [12, 2]},
               "camera": {"offset": [0, 5.5, -8]},
               "zombies": [{"position": [0, )" +
           std::to_string(zombieZ) + R"(], "autoWake": false}],
               "drumCans": [)" +
           cans + "]}";
}

struct Case {
    const char* name;
    float zombieZ;
    const char* cans;
    // True expects a dead zombie and a living runner, false the reverse of both.
    bool struck;
};

TEST(AutopilotSafety, StrikesOnlyWhereNeitherTheBlastNorTheCansItSetsOffReachTheRunner) {
    // In the last case the nearest can stands about 1.3 from the zombie (0.8 across, 1 along), and
    // the cans are 2 apart down to z = 3.
    const Case cases[] = {
        {"far enough ahead", 9.0f, "", true},
        {"within the blast's reach of the runner", 2.4f, "", false},
        {"beside a row of cans that leads back to the runner", 8.0f,
         R"({"position": [0.8, 3]}, {"position": [0.8, 5]}, {"position": [0.8, 7]})", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::ScopedDataDirectory data;
        testing_support::SceneHarness harness({.screenWidth = 540, .screenHeight = 960, .seed = 1});
        const game::LevelFileReader::Result level =
            game::LevelFileReader::Read(Course(c.zombieZ, c.cans), 1, "level1.json");
        ASSERT_NE(level.level, nullptr) << level.error;
        // The builder holds its own copy of the level handle, since it runs later, when the scene
        // is loaded.
        platform::SceneManager::RegisterScene(
            "InGameLevel1", [context = level.level](platform::Scene& scene) {
                content::BuildLevelScene(scene, context, std::make_shared<game::GameContext>());
            });
        tools::Autopilot::Create({});
        harness.LoadScene("InGameLevel1");
        harness.Step(150);  // the start tap, then 2 seconds of play

        auto* hub = platform::FindFirstObjectByType<game::InGameScene>();
        ASSERT_NE(hub, nullptr);
        const game::EnemyActor* zombie = hub->EnemyManager()->EnemyActors().front().Get();
        EXPECT_EQ(zombie->IsDead(), c.struck);
        EXPECT_EQ(hub->PlayerManager()->MainPlayer()->IsDead(), !c.struck);
        // Only the last case has cans; in the other two this loop checks nothing.
        for (const auto& can : hub->GimmickManager()->Actors()) {
            EXPECT_TRUE(can->gameObject().ActiveSelf()) << "a can went off";
        }
    }
}

}  // namespace

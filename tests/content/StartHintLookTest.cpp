// The start hint, seen through the level's camera: its chevrons point down the road ahead of the
// runner, clear of the runner's head, instead of ringing the head like a halo.

#include <gtest/gtest.h>

#include <algorithm>

#include "LevelSceneFromFile.h"
#include "game/flow/InGameScene.h"
#include "game/player/ActorBody.h"
#include "game/player/PlayerActor.h"
#include "game/player/PlayerManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/files/ScopedDataDirectory.h"
#include "support/SceneHarness.h"

namespace {

using platform::Vector2;
using platform::Vector3;
using testing_support::SceneHarness;

TEST(StartHint, ItsChevronsLieOnTheRoadAboveTheRunnersHeadOnScreen) {
    constexpr int Width = 540;
    constexpr int Height = 960;
    testing_support::ScopedDataDirectory data;
    SceneHarness harness({.screenWidth = Width, .screenHeight = Height, .seed = 1});
    content_test::RegisterLevelScene(content_test::ReadLevel(
        R"({"format": 1, "ground": {"center": [0, 30], "size": [60, 100]},
            "path": [[0, 0], [0, 60]], "goal": {"center": [0, 56], "size": [12, 2]},
            "camera": {"offset": [0, 5.5, -8]}})"));
    harness.LoadScene("InGameLevel1");
    harness.Step();
    harness.Tap({Width / 2.0f, Height * 0.9f});  // the start shows the hint
    harness.Step(10);

    const auto* hub = platform::FindFirstObjectByType<game::InGameScene>();
    const platform::Transform& runner = hub->PlayerManager()->MainPlayer()->transform();
    const platform::Transform* hint = runner.Find("Help");
    ASSERT_NE(hint, nullptr);
    ASSERT_TRUE(hint->gameObject().ActiveInHierarchy());
    const Vector2 headTop = SceneHarness::ScreenPointOf(
        runner.Position() + Vector3{0.0f, game::ActorBody::TriggerHeight, 0.0f});
    float lowest = static_cast<float>(Height);
    for (const platform::Transform* chevron : hint->Children()) {
        lowest = std::min(lowest, SceneHarness::ScreenPointOf(chevron->Position()).y);
    }
    ASSERT_FALSE(hint->Children().empty());
    // A clear gap above the head: a thirtieth of the screen's height.
    EXPECT_GT(lowest - headTop.y, Height / 30.0f)
        << "lowest chevron " << lowest << ", head " << headTop.y;
}

}  // namespace

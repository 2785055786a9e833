// A player's strikes, pressed and released at the screen points where the zombies are drawn, in
// a level built from a level file with the real templates: the runner, the zombies, the thunder
// and the aiming marker.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "content/LevelSceneContent.h"
#include "game/flow/GameContext.h"
#include "game/flow/InGameScene.h"
#include "game/flow/LevelFileReader.h"
#include "game/player/PlayerActor.h"
#include "game/player/PlayerManager.h"
#include "game/screens/GameOverResultView.h"
#include "game/stage/AimMarker.h"
#include "game/stage/AttackActorThunder.h"
#include "game/stage/EnemyActor.h"
#include "game/stage/EnemyManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Transform.h"
#include "platform/files/ScopedDataDirectory.h"
#include "platform/ui/Label.h"
#include "support/SceneHarness.h"

namespace {

using platform::Vector2;
using platform::Vector3;
using testing_support::SceneHarness;

constexpr int ScreenWidth = 540;  // a phone held upright
constexpr int ScreenHeight = 960;

enum class Walk { Standing, Towards, Across };

// How far down the road from the runner's start the zombie stands.
struct Range {
    const char* name;
    float ahead;
    float across;  // a zombie walking across starts this far to the side
};
constexpr Range Ranges[] = {{"near", 5.0f, 2.0f}, {"mid", 9.0f, 3.0f}, {"far", 12.0f, 3.5f}};

// A straight road with one zombie: waiting where it stands, or woken at the start and chasing
// the runner from straight ahead or from the side.
std::string Course(const Range& range, Walk walk) {
    const float x = walk == Walk::Across ? range.across : 0.0f;
    return R"({"format": 1, "ground": {"center": [0, 30], "size": [60, 100]},
               "path": [[0, 0], [0, 60]], "goal": {"center": [0, 56], "size": [12, 2]},
               "camera": {"offset": [0, 5.5, -8]},
               "zombies": [{"position": [)" +
           std::to_string(x) + ", " + std::to_string(range.ahead) +
           R"(], "speed": 2.5, "autoWake": )" + (walk == Walk::Standing ? "false" : "true") + "}]}";
}

// One level, played from its first frame to the start of the run.
class AimedLevel {
public:
    AimedLevel(const Range& range, Walk walk) : AimedLevel(Course(range, walk)) {}
    explicit AimedLevel(const std::string& course)
        : harness({.screenWidth = ScreenWidth, .screenHeight = ScreenHeight, .seed = 1}) {
        const game::LevelFileReader::Result level =
            game::LevelFileReader::Read(course, 1, "level1.json");
        EXPECT_NE(level.level, nullptr) << level.error;
        platform::SceneManager::RegisterScene(
            "InGameLevel1", [context = level.level](platform::Scene& scene) {
                content::BuildLevelScene(scene, context, std::make_shared<game::GameContext>());
            });
        harness.LoadScene("InGameLevel1");
        harness.Step();
        harness.Tap({ScreenWidth / 2.0f, ScreenHeight * 0.9f});  // the start: fires nothing
        harness.Step(20);                                        // everyone on the move
        hub = platform::FindFirstObjectByType<game::InGameScene>();
    }

    game::EnemyActor& Zombie() const { return *hub->EnemyManager()->EnemyActors().front(); }
    Vector3 Feet() const { return Zombie().transform().Position(); }
    game::PlayerActor& Runner() const { return *hub->PlayerManager()->MainPlayer(); }
    platform::GameObject& Marker() const { return *SceneHarness::Find("AttackMarker"); }

    // The screen point of the zombie's body `height` over its feet, where it is now.
    static Vector2 OnScreen(const Vector3& world) {
        const Vector2 screen = SceneHarness::ScreenPointOf(world);
        // Clear of the buttons along the bottom and the counters along the top.
        EXPECT_GT(screen.y, ScreenHeight * 0.15f);
        EXPECT_LT(screen.y, ScreenHeight * 0.88f);
        EXPECT_GT(screen.x, 0.0f);
        EXPECT_LT(screen.x, static_cast<float>(ScreenWidth));
        return screen;
    }

    testing_support::ScopedDataDirectory data;
    SceneHarness harness;
    game::InGameScene* hub = nullptr;
};

struct Part {
    const char* name;
    float height;  // over the feet
};
constexpr Part Parts[] = {{"shins", 0.35f}, {"waist", 1.0f}, {"chest", 1.4f}};

const char* Name(Walk walk) {
    return walk == Walk::Standing  ? "standing"
           : walk == Walk::Towards ? "walking towards"
                                   : "walking across";
}

TEST(AimThroughTheScreen, APressAndReleaseOnAZombiesBodyAimsAtItsFeetAndKillsIt) {
    for (const Walk walk : {Walk::Standing, Walk::Towards, Walk::Across}) {
        for (const Range& range : Ranges) {
            for (const Part& part : Parts) {
                SCOPED_TRACE(std::string(Name(walk)) + ", " + range.name + ", " + part.name);
                AimedLevel level(range, walk);
                const Vector3 up{0.0f, part.height, 0.0f};
                level.harness.Press(AimedLevel::OnScreen(level.Feet() + up));
                ASSERT_TRUE(level.Marker().ActiveSelf());
                const Vector3 ring = level.Marker().transform().Position();
                EXPECT_NEAR(glm::distance(ring, level.Feet()), 0.0f, 0.1f)
                    << "the ring snaps to the feet";
                level.harness.Release(AimedLevel::OnScreen(level.Feet() + up));
                level.harness.Step(5);
                EXPECT_TRUE(level.Zombie().IsDead());
                EXPECT_FALSE(level.Runner().IsDead());
            }
        }
    }
}

TEST(AimThroughTheScreen, AReleaseOnTheGroundJustBeyondTheReachSparesTheZombie) {
    constexpr float Beyond =
        game::AttackActorThunder::VolumeRadius + game::EnemyActor::HitboxRadius + 0.4f;
    for (const Walk walk : {Walk::Standing, Walk::Towards, Walk::Across}) {
        for (const Range& range : Ranges) {
            for (const char* side : {"towards the runner", "left", "right"}) {
                SCOPED_TRACE(std::string(Name(walk)) + ", " + range.name + ", " + side);
                AimedLevel level(range, walk);
                const auto beside = [&level, side] {
                    const Vector3 feet = level.Feet();
                    Vector3 towards = level.Runner().transform().Position() - feet;
                    towards.y = 0.0f;
                    towards = glm::normalize(towards);
                    const Vector3 across{towards.z, 0.0f, -towards.x};
                    const std::string where = side;
                    const Vector3 away = where == "left"    ? -across
                                         : where == "right" ? across
                                                            : towards;
                    return Vector3{feet.x, 0.0f, feet.z} + away * Beyond;
                };
                level.harness.Press(AimedLevel::OnScreen(beside()));
                level.harness.Release(AimedLevel::OnScreen(beside()));
                level.harness.Step(5);
                EXPECT_FALSE(level.Zombie().IsDead());
            }
        }
    }
}

// The line of the game-over panel that says what caught the runner.
bool GameOverSays(const std::string& text) {
    const auto* panel = platform::FindFirstObjectByType<game::GameOverResultView>();
    if (panel == nullptr || !panel->gameObject().ActiveSelf()) {
        return false;
    }
    const std::vector<platform::Label*> labels =
        panel->gameObject().GetComponentsInChildren<platform::Label>(true);
    return std::any_of(labels.begin(), labels.end(),
                       [&text](const platform::Label* label) { return label->Text() == text; });
}

// Three drum cans in a row beside the road, the nearest close enough to the runner's start that
// its blast reaches the runner; and a zombie far ahead that comes to catch the runner.
const std::string CansCourse = R"({"format": 1, "ground": {"center": [0, 30], "size": [60, 100]},
    "path": [[0, 0], [0, 60]], "goal": {"center": [0, 56], "size": [12, 2]},
    "camera": {"offset": [0, 5.5, -8]},
    "zombies": [{"position": [0, 30], "speed": 2.5}],
    "drumCans": [{"position": [0.8, 3.5]}, {"position": [0.8, 5.5]}, {"position": [0.8, 7.5]}]})";

TEST(AimThroughTheScreen, TheRingShowsTheBlastAndWarnsWhereTheStrikeWouldReachTheRunner) {
    AimedLevel level(CansCourse);
    const auto* look = level.Marker().GetComponent<game::AimMarker>();
    ASSERT_NE(look, nullptr);
    const auto aimAt = [&level](const Vector3& ground) {
        level.harness.MoveTo(AimedLevel::OnScreen(ground));
    };
    level.harness.Press(AimedLevel::OnScreen({-3.0f, 0.0f, 12.0f}));
    EXPECT_FLOAT_EQ(look->Radius(), game::AttackActorThunder::VolumeRadius);
    EXPECT_FALSE(look->IsDanger()) << "nothing near the runner";
    const auto shown = [&level](const char* name) {
        for (platform::Transform* child :
             level.Marker().GetComponentsInChildren<platform::Transform>(true)) {
            if (child->gameObject().Name() == name && child->gameObject().ActiveSelf()) {
                return true;
            }
        }
        return false;
    };
    EXPECT_TRUE(shown("Safe"));
    EXPECT_FALSE(shown("Danger"));

    const Vector3 runner = level.Runner().transform().Position();
    aimAt({runner.x - 1.0f, 0.0f, runner.z + 1.0f});
    EXPECT_TRUE(look->IsDanger()) << "beside the runner";
    EXPECT_TRUE(shown("Danger"));
    EXPECT_FALSE(shown("Safe"));
    aimAt({0.8f, 0.0f, 8.5f});
    EXPECT_TRUE(look->IsDanger()) << "on the far can, whose chain comes back to the runner";

    level.harness.Release(AimedLevel::OnScreen({0.8f, 0.0f, 8.5f}));
    level.harness.Step(70);
    EXPECT_TRUE(level.Runner().IsDead());
    EXPECT_TRUE(GameOverSays("Caught in your own blast"));
}

TEST(AimThroughTheScreen, TheGameOverPanelSaysTheHordeCaughtARunnerNoBlastReached) {
    AimedLevel level(CansCourse);
    for (int frame = 0; frame < 600 && !level.Runner().IsDead(); ++frame) {
        level.harness.Step();
    }
    ASSERT_TRUE(level.Runner().IsDead());
    level.harness.Step(70);
    EXPECT_TRUE(GameOverSays("The horde caught you"));
}

}  // namespace

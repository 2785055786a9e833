// Zombies that come at the runner from outside the view are marked at the screen's edge, on the
// side they come from, at least a second before they can touch it: in levels built from level
// files with the real templates and the real in-game canvas, watched through the screen.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "LevelSceneFromFile.h"
#include "game/flow/InGameScene.h"
#include "game/flow/LevelDirectory.h"
#include "game/player/ActorBody.h"
#include "game/player/PlayerActor.h"
#include "game/player/PlayerManager.h"
#include "game/screens/EdgeMarkerViewPresenter.h"
#include "game/stage/EnemyActor.h"
#include "game/stage/EnemyManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/files/ScopedDataDirectory.h"
#include "platform/math/Rect.h"
#include "platform/render/Camera.h"
#include "platform/ui/RectTransform.h"
#include "support/SceneHarness.h"

namespace {

using platform::Vector2;
using platform::Vector3;
using testing_support::SceneHarness;

constexpr int ScreenWidth = 540;  // a phone held upright
constexpr int ScreenHeight = 960;
constexpr int FramesPerSecond = 60;
constexpr const char* MarkersPath = "InGameCanvas/Hud/EdgeMarkers";

// One frame as the player sees it: whether the zombie's body shows in the unhidden part of the
// screen, and where markers are drawn.
struct Frame {
    bool zombieSeen = false;
    std::vector<Vector2> markers;  // centres, in pixels
    std::vector<float> pointing;   // each marker's pointer, degrees anticlockwise from up
};

// A level played without a single strike, frame by frame, until the runner is caught or the
// frames run out.
class UnarmedRun {
public:
    UnarmedRun(std::shared_ptr<const game::LevelContext> level, int watchedZombie)
        : _harness({.screenWidth = ScreenWidth, .screenHeight = ScreenHeight, .seed = 1}) {
        content_test::RegisterLevelScene(std::move(level));
        _harness.LoadScene("InGameLevel1");
        _harness.Step();
        _hub = platform::FindFirstObjectByType<game::InGameScene>();
        // Every other zombie is gone before the start: the one watched is alone on the road.
        const auto& zombies = _hub->EnemyManager()->EnemyActors();
        for (int i = 0; i < static_cast<int>(zombies.size()); ++i) {
            if (i != watchedZombie) {
                zombies[static_cast<std::size_t>(i)]->SetDead();
            }
        }
        _zombie = zombies[static_cast<std::size_t>(watchedZombie)].Get();
        _harness.Tap({ScreenWidth / 2.0f, ScreenHeight * 0.9f});  // the start: fires nothing
    }

    // Plays until the runner is caught; false when it never is within `frames`.
    bool PlayUntilCaught(int frames) {
        for (int i = 0; i < frames; ++i) {
            _harness.Step();
            if (Runner().IsDead()) {
                return true;
            }
            _frames.push_back(Look());
        }
        return false;
    }

    // The frames before the catch, the last one first.
    const Frame& FramesBeforeCatch(int framesBack) const {
        return _frames[_frames.size() - static_cast<std::size_t>(framesBack)];
    }
    int FramesPlayed() const { return static_cast<int>(_frames.size()); }
    platform::Rect Watched() const { return ScreenRectOf(*SceneHarness::Find(MarkersPath)); }

private:
    game::PlayerActor& Runner() const { return *_hub->PlayerManager()->MainPlayer(); }

    static platform::Rect ScreenRectOf(const platform::GameObject& element) {
        const platform::Rect local = element.GetComponent<platform::RectTransform>()->GetRect();
        const Vector3 a = element.transform().TransformPoint({local.Min(), 0.0f});
        const Vector3 b = element.transform().TransformPoint({local.Max(), 0.0f});
        return {a.x, a.y, b.x - a.x, b.y - a.y};
    }

    Frame Look() const {
        Frame frame;
        const Vector3 body = _zombie->transform().Position() +
                             Vector3{0.0f, game::ActorBody::TriggerHeight / 2.0f, 0.0f};
        const Vector2 onScreen = SceneHarness::ScreenPointOf(body);
        const platform::Camera* camera = platform::Camera::Main();
        const bool inFront = camera != nullptr && camera->WorldToScreenPoint(body).z > 0.0f;
        frame.zombieSeen = inFront && Watched().Contains(onScreen);
        const platform::Transform& layer = SceneHarness::Find(MarkersPath)->transform();
        for (const platform::Transform* marker : layer.Children()) {
            if (marker->gameObject().ActiveInHierarchy()) {
                const Vector3 centre = marker->Position();
                frame.markers.push_back({centre.x, centre.y});
                frame.pointing.push_back(marker->Find("Pointer")->LocalEulerAngles().z);
            }
        }
        return frame;
    }

    testing_support::ScopedDataDirectory _data;
    SceneHarness _harness;
    game::InGameScene* _hub = nullptr;
    const game::EnemyActor* _zombie = nullptr;
    std::vector<Frame> _frames;
};

// A straight road and one zombie, given as the level file's zombie entry, with a wake volume
// `wakeZ` down the road for a zombie that waits for it.
std::string Course(const std::string& zombie, float wakeZ = 0.0f) {
    return R"({"format": 1, "ground": {"center": [0, 30], "size": [60, 120]},
               "path": [[0, 0], [0, 70]], "goal": {"center": [0, 66], "size": [12, 2]},
               "camera": {"offset": [0, 5.5, -8]},
               "zombies": [{"id": "z", )" +
           zombie + R"(}],
               "wakeVolumes": [{"box": {"center": [0, )" +
           std::to_string(wakeZ) + R"(], "size": [40, 2]}, "zombies": ["z"]}]})";
}

enum class Side { Left, Right, Bottom };

bool OnSide(Side side, Vector2 point, const platform::Rect& watched) {
    switch (side) {
        case Side::Left:
            return point.x < watched.x + watched.width * 0.2f;
        case Side::Right:
            return point.x > watched.x + watched.width * 0.8f;
        case Side::Bottom:
            return point.y < watched.y + watched.height * 0.2f;
    }
    return false;
}

// The way a marker on `side` points: anticlockwise from up, so the right is -90.
float Facing(Side side) {
    switch (side) {
        case Side::Left:
            return 90.0f;
        case Side::Right:
            return 270.0f;
        case Side::Bottom:
            return 180.0f;
    }
    return 0.0f;
}

float AngleBetween(float a, float b) {
    const float d = std::fmod(std::abs(a - b), 360.0f);
    return std::min(d, 360.0f - d);
}

struct OffScreenCase {
    const char* name;
    std::string zombie;
    float wakeZ;
    Side side;
};

TEST(EdgeMarkers, AZombieComingFromOffScreenIsMarkedOnItsSideASecondBeforeItCatchesTheRunner) {
    const OffScreenCase cases[] = {
        {"an ambusher from the right, woken as the runner passes",
         R"("position": [9, 32], "autoWake": false, "facing": 270)", 14.0f, Side::Right},
        {"an ambusher from the left", R"("position": [-9, 32], "autoWake": false, "facing": 90)",
         14.0f, Side::Left},
        {"a fast zombie from behind the camera",
         R"("position": [0, -12], "facing": 0, "speed": 10)", 0.0f, Side::Bottom},
    };
    for (const OffScreenCase& c : cases) {
        SCOPED_TRACE(c.name);
        UnarmedRun run(content_test::ReadLevel(Course(c.zombie, c.wakeZ)), 0);
        ASSERT_TRUE(run.PlayUntilCaught(20 * FramesPerSecond));
        ASSERT_GT(run.FramesPlayed(), FramesPerSecond);
        const Frame& secondBefore = run.FramesBeforeCatch(FramesPerSecond);
        EXPECT_FALSE(secondBefore.zombieSeen) << "the case must come from off-screen";
        ASSERT_EQ(secondBefore.markers.size(), 1u) << "marked a second before the catch";
        EXPECT_TRUE(OnSide(c.side, secondBefore.markers[0], run.Watched()))
            << secondBefore.markers[0].x << ", " << secondBefore.markers[0].y;
        EXPECT_LT(AngleBetween(secondBefore.pointing[0], Facing(c.side)), 45.0f)
            << secondBefore.pointing[0];
        for (int back = FramesPerSecond; back >= 1; --back) {
            const Frame& frame = run.FramesBeforeCatch(back);
            EXPECT_TRUE(frame.zombieSeen || frame.markers.size() == 1u)
                << back << " frames before the catch: neither seen nor marked";
        }
    }
}

TEST(EdgeMarkers, AZombieInPlainViewAndAZombieFallingBehindAreNeverMarked) {
    const struct {
        const char* name;
        std::string zombie;
        bool caught;
    } cases[] = {
        {"chasing from straight ahead", R"("position": [0, 20])", true},
        {"too slow to catch up from behind", R"("position": [0, -6], "facing": 0, "speed": 3)",
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        UnarmedRun run(content_test::ReadLevel(Course(c.zombie)), 0);
        EXPECT_EQ(run.PlayUntilCaught(8 * FramesPerSecond), c.caught);
        for (int back = run.FramesPlayed(); back >= 1; --back) {
            ASSERT_TRUE(run.FramesBeforeCatch(back).markers.empty()) << back;
        }
    }
}

TEST(EdgeMarkers, TheTimeToContactCountsTheRunnersOwnRun) {
    using Presenter = game::EdgeMarkerViewPresenter;
    const float contact = game::PlayerActor::TriggerRadius + game::EnemyActor::HitboxRadius;
    // 10 units apart on the road, the zombie ahead running at 4 units a second.
    const Presenter::Approach ahead{.runnerPosition = {0, 0, 0},
                                    .runnerVelocity = {0, 0, 4},
                                    .zombiePosition = {0, 0, 10},
                                    .zombieSpeed = 4.0f};
    EXPECT_NEAR(*Presenter::SecondsToContact(ahead), (10.0f - contact) / 8.0f, 1e-4f);
    Presenter::Approach behind = ahead;
    behind.zombiePosition = {0, 0, -10};
    EXPECT_FALSE(Presenter::SecondsToContact(behind)) << "as fast as the runner: never";
    behind.zombieSpeed = 6.0f;
    EXPECT_NEAR(*Presenter::SecondsToContact(behind), (10.0f - contact) / 2.0f, 1e-4f);
    Presenter::Approach touching = ahead;
    touching.zombiePosition = {0, 1.5f, contact * 0.5f};  // height does not count
    EXPECT_EQ(*Presenter::SecondsToContact(touching), 0.0f);
}

// Every zombie of the shipped levels, alone on the road with a runner who never strikes: when it
// catches the runner, it was seen or marked for the whole second before.
TEST(EdgeMarkers, EveryZombieOfTheShippedLevelsThatCatchesTheRunnerIsSeenComing) {
    const auto reports =
        game::LevelDirectory::Load(std::string(STORMRUNNER_SOURCE_DIR) + "/assets/levels");
    for (const game::LevelDirectory::FileReport& report : reports) {
        ASSERT_NE(report.context, nullptr) << report.error;
        const int zombies = static_cast<int>(report.context->Zombies().size());
        for (int z = 0; z < zombies; ++z) {
            SCOPED_TRACE(report.fileName + ", zombie " + std::to_string(z));
            UnarmedRun run(report.context, z);
            if (!run.PlayUntilCaught(60 * FramesPerSecond)) {
                continue;
            }
            ASSERT_GE(run.FramesPlayed(), FramesPerSecond) << "caught within a second";
            int unwarned = 0;
            for (int back = FramesPerSecond; back >= 1; --back) {
                const Frame& frame = run.FramesBeforeCatch(back);
                unwarned += frame.zombieSeen || !frame.markers.empty() ? 0 : 1;
            }
            EXPECT_EQ(unwarned, 0) << "frames of the last second with the zombie unseen";
        }
    }
}

}  // namespace

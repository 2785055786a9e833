// The camera from the clear to the clear panel, seen through the screen in a level built with the
// real templates: it passes under the goal gate instead of through its banner, and frames the
// cheering runner whole, its head above the clear panel.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "LevelSceneFromFile.h"
#include "game/flow/GameManager.h"
#include "game/flow/InGameScene.h"
#include "game/player/PlayerActor.h"
#include "game/player/PlayerManager.h"
#include "game/stage/CameraManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/files/ScopedDataDirectory.h"
#include "platform/math/Rect.h"
#include "platform/render/Camera.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/RectTransform.h"
#include "support/SceneHarness.h"

namespace {

using platform::Vector2;
using platform::Vector3;
using testing_support::SceneHarness;

constexpr int Width = 540;  // a phone held upright
constexpr int Height = 960;
constexpr int FramesPerSecond = 60;

// Whether the ray from `origin` along `direction` meets the unit cube that `box`'s matrix places.
bool RayMeetsBox(const Vector3& origin, const Vector3& direction, const platform::Transform& box) {
    // In the box's own space it is an upright cube from -0.5 to 0.5 on each axis. The 1 and 0 in
    // the fourth place let the box's position shift the origin but not the direction.
    const glm::mat4 toLocal = box.WorldToLocalMatrix();
    const Vector3 o = Vector3(toLocal * glm::vec4(origin, 1.0f));
    const Vector3 d = Vector3(toLocal * glm::vec4(direction, 0.0f));
    // Starting at 0 leaves out whatever lies behind the origin.
    float enter = 0.0f;
    float leave = 1e9f;
    for (int axis = 0; axis < 3; ++axis) {
        // A ray parallel to these two faces would divide by almost zero. It misses if it runs
        // outside them; otherwise this axis sets no limit.
        if (std::abs(d[axis]) < 1e-9f) {
            if (std::abs(o[axis]) > 0.5f) {
                return false;
            }
            continue;
        }
        // Distances to the two faces, in lengths of the direction. From -2 heading +1 they are 1.5
        // and 2.5; from 2 heading -1 they swap, hence the min and max below.
        const float a = (-0.5f - o[axis]) / d[axis];
        const float b = (0.5f - o[axis]) / d[axis];
        enter = std::max(enter, std::min(a, b));
        leave = std::min(leave, std::max(a, b));
    }
    // The ray hits only if the stretches between all three pairs of faces overlap.
    return enter <= leave;
}

// The screen box of every mesh under `root`.
platform::Rect ScreenBoxOf(const platform::Transform& root) {
    // The limits start inside out so that the first point sets both. With no mesh under the root
    // the result has a negative size.
    Vector2 low{1e9f};
    Vector2 high{-1e9f};
    for (const auto* renderer :
         root.gameObject().GetComponentsInChildren<platform::MeshRenderer>()) {
        const platform::Bounds bounds = renderer->GetMesh()->LocalBounds().Transformed(
            renderer->transform().LocalToWorldMatrix());
        // The three bits of the number pick the side on each axis: 5 is +x, -y, +z. Corners of the
        // bounds are used instead of vertices, so the box may be somewhat larger than the figure
        // drawn.
        for (int corner = 0; corner < 8; ++corner) {
            const Vector3 sign{corner & 1 ? 1.0f : -1.0f, corner & 2 ? 1.0f : -1.0f,
                               corner & 4 ? 1.0f : -1.0f};
            const Vector2 p = SceneHarness::ScreenPointOf(bounds.center + sign * bounds.extents);
            low = glm::min(low, p);
            high = glm::max(high, p);
        }
    }
    return {low.x, low.y, high.x - low.x, high.y - low.y};
}

// A short straight run to the gate, with no zombie on the way, played to the clear.
class ClearedLevel {
public:
    explicit ClearedLevel(bool clearView)
        : _harness({.screenWidth = Width, .screenHeight = Height, .seed = 1}) {
        content_test::RegisterLevelScene(content_test::ReadLevel(
            R"({"format": 1, "ground": {"center": [0, 40], "size": [60, 120]},
                "path": [[0, 0], [0, 80]], "goal": {"center": [0, 12], "size": [12, 2]},
                "camera": {"offset": [0, 5.5, -8]}})"));
        _harness.LoadScene("InGameLevel1");
        _hub = platform::FindFirstObjectByType<game::InGameScene>();
        if (!clearView) {
            // The offset is the level's own, so the two runs differ in the clear view alone. This
            // has to happen after the scene is loaded and before the clear.
            _hub->CameraManager()->Configure({.camera = platform::Camera::Main(),
                                              .positionOffset = {0.0f, 5.5f, -8.0f},
                                              .clearView = std::nullopt});
        }
        // Recording starts before the first step so that no clear can be missed.
        const auto& clears = _harness.Record(_hub->GameManager()->OnGameClearObserver());
        _harness.Step();
        _harness.Tap({Width / 2.0f, Height * 0.9f});  // the start
        // Gives up after 600 frames, so a runner that never arrives fails the check below instead
        // of hanging the test.
        for (int frame = 0; frame < 10 * FramesPerSecond && clears.empty(); ++frame) {
            _harness.Step();
        }
        // An ASSERT cannot be used in a constructor, so a test goes on after this failure.
        EXPECT_EQ(clears.size(), 1u);
    }

    void Step() { _harness.Step(); }
    game::PlayerActor& Runner() const { return *_hub->PlayerManager()->MainPlayer(); }

    // Whether the middle of the screen shows the goal's banner.
    static bool BannerInTheMiddle() {
        const platform::Camera& camera = *platform::Camera::Main();
        const platform::Ray ray = camera.ScreenPointToRay({Width / 2.0f, Height / 2.0f, 0.0f});
        return RayMeetsBox(ray.origin, ray.direction,
                           SceneHarness::Find("Goal/Banner")->transform());
    }

private:
    // Declared before the harness so that the folder exists before the game starts and is removed
    // only after it has ended.
    testing_support::ScopedDataDirectory _data;
    SceneHarness _harness;
    game::InGameScene* _hub = nullptr;
};

// The run without the clear view is the control: it proves that the banner test can see the banner
// at all, without which a count of 0 would mean little.
TEST(ClearCamera, PassesUnderTheGoalGateWhereThePlayViewWouldCrossItsBanner) {
    for (const bool clearView : {true, false}) {
        SCOPED_TRACE(clearView ? "with the clear view" : "the play view to the end");
        ClearedLevel level(clearView);
        int bannerFrames = 0;
        for (int frame = 0; frame < 3 * FramesPerSecond; ++frame) {  // the goal run
            level.Step();
            bannerFrames += ClearedLevel::BannerInTheMiddle() ? 1 : 0;
        }
        if (clearView) {
            EXPECT_EQ(bannerFrames, 0);
        } else {
            EXPECT_GT(bannerFrames, 0) << "the fault the clear view mends";
        }
    }
}

TEST(ClearCamera, TheCheeringRunnerStaysWholeOnScreenWithItsHeadAboveTheClearPanel) {
    ClearedLevel level(true);
    for (int frame = 0; frame < 3.6f * FramesPerSecond; ++frame) {  // to the win, pulled in
        level.Step();
    }
    const platform::Transform& body = *level.Runner().transform().Find("Body");
    const platform::Transform& head = *body.Find("Hips/Spine/Head");
    const platform::GameObject& card = *SceneHarness::Find("InGameCanvas/ClearPanel/SafeArea/Card");
    // Two percent of the height, 19.2 pixels, used for the sides as well.
    const float margin = Height * 0.02f;
    bool panelSeen = false;
    for (int frame = 0; frame < 1.5f * FramesPerSecond; ++frame) {  // the cheer and the panel
        level.Step();
        const platform::Rect figure = ScreenBoxOf(body);
        ASSERT_GT(figure.YMin(), margin) << frame;
        ASSERT_LT(figure.YMax(), Height - margin) << frame << ": the raised hands are cut off";
        ASSERT_GT(figure.XMin(), margin) << frame;
        ASSERT_LT(figure.XMax(), Width - margin) << frame;
        if (card.ActiveInHierarchy()) {
            panelSeen = true;
            const platform::Rect cardRect = card.GetComponent<platform::RectTransform>()->GetRect();
            // The card's upper corner is taken through its transform, and its y is compared
            // directly with screen points. Y grows upwards, so the lowest point of the head has to
            // be greater.
            const float cardTop = card.transform().TransformPoint({cardRect.Max(), 0.0f}).y;
            EXPECT_GT(ScreenBoxOf(head).YMin(), cardTop) << frame << ": the head is under the card";
        }
    }
    // Without this the head check could pass by never having run.
    EXPECT_TRUE(panelSeen);
}

}  // namespace

// The Preview scene drawn offscreen as a phone shows it: the runner, a zombie and a drum can
// must stand out in their own colours where they stand.

#include "content/PreviewSceneContent.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"
#include "platform/render/Camera.h"
#include "platform/render/OffscreenFrame.h"
#include "platform/render/RenderSystem.h"

namespace {

using content::PreviewLayout;
using platform::Vector3;
using render_testing::Image;
using render_testing::Rgb;

class PreviewSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        if (!render.UseOffscreen(540, 960, error)) {
            GTEST_SKIP() << "no offscreen OpenGL on this machine: " << error;
        }
        platform::SceneManager::RegisterScene(content::PreviewSceneName,
                                              content::BuildPreviewScene);
        platform::SceneManager::LoadScene(content::PreviewSceneName);
        engine.RunFrames(static_cast<int>(std::lround(PreviewLayout::ShowcaseSeconds * 60.0f)));
        frame = render_testing::ReadFrame(render);
    }

    // Whether a pixel within a few pixels of where `world` lands on screen passes `test`.
    bool FoundNear(const Vector3& world, const std::function<bool(const Rgb&)>& test) const {
        const Vector3 screen = platform::Camera::Main()->WorldToScreenPoint(world);
        for (int dy = -4; dy <= 4; ++dy) {
            for (int dx = -4; dx <= 4; ++dx) {
                const Vector3 at{screen.x + static_cast<float>(dx),
                                 screen.y + static_cast<float>(dy), 0};
                if (at.x >= 0 && at.y >= 0 && at.x < frame.width && at.y < frame.height &&
                    test(frame.AtScreen(at))) {
                    return true;
                }
            }
        }
        return false;
    }

    platform::Engine engine;
    platform::RenderSystem& render = engine.GetModule<platform::RenderSystem>();
    Image frame;
};

TEST_F(PreviewSceneTest, ShowsTheRunnerAZombieAndADrumCanInTheirColours) {
    const auto blueShirt = [](const Rgb& c) {
        return c.b > 150 && c.b > c.r + 80 && c.b > c.g + 30;
    };
    const auto greenSkin = [](const Rgb& c) {
        return c.g > 120 && c.g > c.r + 30 && c.g > c.b + 40;
    };
    const auto redDrum = [](const Rgb& c) { return c.r > 140 && c.r > c.g + 90 && c.r > c.b + 90; };
    EXPECT_TRUE(FoundNear({PreviewLayout::PlayerX, 1.35f, PreviewLayout::PlayerZ}, blueShirt));
    EXPECT_TRUE(FoundNear({PreviewLayout::ZombieX, 1.75f, PreviewLayout::ZombieZ}, greenSkin));
    EXPECT_TRUE(FoundNear({PreviewLayout::CanX, 0.3f, PreviewLayout::CanZ}, redDrum));
    // And not by chance: the road beside them is none of these.
    const Vector3 road{-0.9f, 0.0f, 7.0f};
    EXPECT_FALSE(FoundNear(road, blueShirt) || FoundNear(road, greenSkin) ||
                 FoundNear(road, redDrum));
}

}  // namespace

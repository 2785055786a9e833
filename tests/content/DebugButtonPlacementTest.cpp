// The development form's "D" button over the in-game canvas: on every phone shape it leaves the
// coin counter, the level label and the settings button uncovered, and a press on it opens the
// overlay while a press on the counter does not.

#include <gtest/gtest.h>

#include <string>

#include "InGameCanvasLevel.h"
#include "content/DebugConsoleContent.h"
#include "diagnostics/DebugConsole.h"
#include "persistence/SaveDataManager.h"
#include "platform/core/GameObject.h"
#include "platform/files/ScopedDataDirectory.h"
#include "platform/math/Rect.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"
#include "support/SceneHarness.h"

namespace {

using platform::Vector2;
using testing_support::SceneHarness;

// Both tested elements and the button are turned into this form by OnScreen, so that Overlap
// compares plain pixel rectangles whatever parents, anchors or scale they have.
struct Corners {
    Vector2 from, to;  // lower left and upper right, in pixels
};

// Sends the rectangle's own lower left and upper right corners through its transform. For a
// missing object the expectation records the failure and zero corners come back, so the test
// carries on without touching a null pointer.
Corners OnScreen(const std::string& path) {
    const platform::GameObject* object = SceneHarness::Find(path);
    EXPECT_NE(object, nullptr) << path;
    if (object == nullptr) {
        return {};
    }
    const auto* rect = object->GetComponent<platform::RectTransform>();
    const platform::Rect own = rect->GetRect();
    const platform::Vector3 a = rect->transform().TransformPoint({own.XMin(), own.YMin(), 0.0f});
    const platform::Vector3 b = rect->transform().TransformPoint({own.XMax(), own.YMax(), 0.0f});
    return {{a.x, a.y}, {b.x, b.y}};
}

// The comparisons are strict, so rectangles that merely share an edge do not overlap: one ending
// at x = 100 and one starting at x = 100 pass.
bool Overlap(const Corners& a, const Corners& b) {
    return a.from.x < b.to.x && b.from.x < a.to.x && a.from.y < b.to.y && b.from.y < a.to.y;
}

struct Shape {
    int width, height;
    bool notch;
};

class DebugButtonPlacement : public ::testing::TestWithParam<Shape> {
protected:
    void SetUp() override { diagnostics::DebugConsole::SetDevelopmentForm(true); }
    // The development form and the insets are static state, so they are put back here or they
    // would leak into the tests that run next.
    void TearDown() override {
        diagnostics::DebugConsole::SetDevelopmentForm(false);
        platform::Screen::SetSafeAreaInsets(0, 0, 0, 0);
    }
};

TEST_P(DebugButtonPlacement, LeavesTheHudUncoveredAndOpensTheOverlayWhenPressed) {
    const Shape& shape = GetParam();
    testing_support::ScopedDataDirectory data;
    SceneHarness harness({.screenWidth = shape.width, .screenHeight = shape.height});
    if (shape.notch) {
        // Integer division rounds down: a height of 844 gives insets of 50 at the top and 29 at
        // the bottom.
        platform::Screen::SetSafeAreaInsets(0, 0, shape.height * 6 / 100, shape.height * 35 / 1000);
    }
    // The canvas's presenters read the save record, so it has to exist before the canvas is built.
    platform::GameObject::Create("Save")->AddComponent<persistence::SaveDataManager>();
    persistence::SaveDataManager::Initialize();
    ui_test::InstantiateInGameCanvas();
    content::BuildDebugConsole();
    harness.Step(2);

    const Corners d = OnScreen("DebugConsole/Surface/DButton");
    for (const char* covered : {"InGameCanvas/CounterLayer/Coin", "InGameCanvas/Hud/Level",
                                "InGameCanvas/Hud/SettingsButton"}) {
        EXPECT_FALSE(Overlap(d, OnScreen(covered))) << covered;
    }
    const platform::Rect safe = platform::Screen::SafeArea();
    EXPECT_GE(d.from.x, safe.XMin());
    EXPECT_LE(d.to.x, safe.XMax());
    EXPECT_LE(d.to.y, safe.YMax());

    platform::GameObject* overlay = SceneHarness::Find("DebugConsole/Surface/Root");
    ASSERT_NE(overlay, nullptr);
    // The counter is tapped first, while the overlay is still closed; after the button's tap the
    // overlay would be active already and this check would mean nothing.
    harness.Tap("InGameCanvas/CounterLayer/Coin");
    EXPECT_FALSE(overlay->ActiveSelf()) << "the counter is not the D button";
    harness.Tap("DebugConsole/Surface/DButton");
    EXPECT_TRUE(overlay->ActiveSelf());
}

// GoogleTest wants unique names of letters, digits and underscores, hence "390x844Notch".
std::string ShapeName(const ::testing::TestParamInfo<Shape>& info) {
    return std::to_string(info.param.width) + "x" + std::to_string(info.param.height) +
           (info.param.notch ? "Notch" : "");
}

INSTANTIATE_TEST_SUITE_P(Phones, DebugButtonPlacement,
                         ::testing::Values(Shape{540, 960, false}, Shape{390, 844, true},
                                           Shape{1080, 2340, true}, Shape{1536, 2048, false}),
                         ShapeName);

}  // namespace

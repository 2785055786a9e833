/*
 * Checks the stream of touch records that a full-screen surface publishes for presses, drags and
 * idle frames. The fixture builds the surface and subscribes to it, keeping every record except
 * the per-frame Update ones, which it only counts. Tests then drive the pointer through the scene
 * and read the kinds and axes of the kept records. Axes need the canvas rectangle, so most tests
 * call InitializeWithCanvas before touching.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UISystem.h"
#include "platform/ui/UiScene.h"
#include "support/SubscriptionScope.h"
#include "ui/TouchInput.h"

namespace {

using platform::Vector2;
using ui::TouchInput;
using ui::TouchInputParam;
using EventType = TouchInputParam::EEventType;

// A level's touch surface: a transparent full-screen image carrying the touch input.
class TouchInputTest : public ::testing::Test {
protected:
    explicit TouchInputTest(int width = 1080, int height = 1920) : scene(width, height) {
        auto* surface = ui_test::AddStretched("TouchSurface", scene.Root());
        ui_test::AddImage(surface, platform::Color::Clear());
        touch = surface->gameObject().AddComponent<TouchInput>();
        // Update records arrive even on idle frames, so they are kept apart; otherwise the exact
        // sequences and the records.back() checks would depend on how many frames ran.
        touch->TouchInputObserver().Subscribe(*touch, [this](const TouchInputParam& p) {
            if (p.EventType != EventType::Update) {
                records.push_back(p);
            } else {
                ++updates;
            }
        });
    }

    void InitializeWithCanvas() { touch->Initialize(&scene.canvas->rectTransform()); }

    // Reduces the records to their kinds, so that a test can compare the whole order of events in
    // one assertion.
    std::vector<EventType> Kinds() const {
        std::vector<EventType> kinds;
        for (const TouchInputParam& p : records) {
            kinds.push_back(p.EventType);
        }
        return kinds;
    }

    // Press at `from`, pass the drag threshold by 10 pixels right, then move `dx` further.
    void DragRight(const Vector2& from, float dx) {
        scene.Press(from);
        scene.MoveTo(from + Vector2(10.0f, 0.0f));
        scene.MoveTo(from + Vector2(10.0f + dx, 0.0f));
    }

    ui_test::UiScene scene;
    TouchInput* touch = nullptr;
    std::vector<TouchInputParam> records;
    int updates = 0;
};

void ExpectZeroAxes(const TouchInputParam& p) {
    EXPECT_EQ(p.AxisX, 0.0f);
    EXPECT_EQ(p.AxisY, 0.0f);
    EXPECT_EQ(p.ClampedAxisX, 0.0f);
    EXPECT_EQ(p.ClampedAxisY, 0.0f);
}

// Subscribes separately because the fixture does not keep Update records. The canvas rectangle is
// not set here, and the updates must come all the same.
TEST_F(TouchInputTest, WithoutTouchesEachFramePublishesExactlyOneUpdate) {
    testing_support::SubscriptionScope subs;
    std::vector<TouchInputParam> all;
    touch->TouchInputObserver().Subscribe(subs,
                                          [&](const TouchInputParam& p) { all.push_back(p); });
    scene.engine.RunFrames(3);
    ASSERT_EQ(all.size(), 3u);
    for (const TouchInputParam& p : all) {
        EXPECT_EQ(p.EventType, EventType::Update);
        ExpectZeroAxes(p);
    }
}

TEST_F(TouchInputTest, ATapGivesPointerDownThenUpWithZeroAxesAndNoDrag) {
    InitializeWithCanvas();
    scene.Tap({300.0f, 400.0f});
    EXPECT_EQ(Kinds(), (std::vector<EventType>{EventType::OnPointerDown, EventType::OnPointerUp}));
    ExpectZeroAxes(records[0]);
    ExpectZeroAxes(records[1]);
}

TEST_F(TouchInputTest, DragRecordsMeasureFromWhereTheDragBeganOverTheFullScaleDistance) {
    InitializeWithCanvas();
    DragRight({540.0f, 960.0f}, 128.0f);
    scene.Release({540.0f + 10.0f + 128.0f, 960.0f});
    // The pointer-up record comes before the end of the drag, so a listener must not take
    // OnPointerUp as the last record of a gesture.
    EXPECT_EQ(Kinds(), (std::vector<EventType>{EventType::OnPointerDown, EventType::BeginDrag,
                                               EventType::MoveDrag, EventType::MoveDrag,
                                               EventType::OnPointerUp, EventType::EndDrag}));
    // BeginDrag carries zeros though the pointer has moved 10 pixels by then.
    ExpectZeroAxes(records[1]);
    // The full scale is 256 canvas units unless configured, and here one pixel is one unit: 128 /
    // 256 = 0.5.
    EXPECT_FLOAT_EQ(records[3].AxisX, 0.5f);
    EXPECT_FLOAT_EQ(records[3].ClampedAxisX, 0.5f);
    EXPECT_FLOAT_EQ(records[3].AxisY, 0.0f);
    // The end carries what a move to the release point would.
    EXPECT_FLOAT_EQ(records[5].AxisX, records[3].AxisX);
    EXPECT_FLOAT_EQ(records[5].ClampedAxisX, records[3].ClampedAxisX);
}

TEST_F(TouchInputTest, AxesBeyondFullScaleAreClampedOnlyInTheClampedFields) {
    InitializeWithCanvas();
    DragRight({200.0f, 960.0f}, 512.0f);
    EXPECT_FLOAT_EQ(records.back().AxisX, 2.0f);
    EXPECT_FLOAT_EQ(records.back().ClampedAxisX, 1.0f);
    // Crosses to the other side of the drag's start at x = 210, off the left edge of the screen:
    // -512 / 256 = -2 and 64 / 256 = 0.25. Both are measured from the start, not from the previous
    // position.
    scene.MoveTo({200.0f + 10.0f - 512.0f, 960.0f + 64.0f});
    EXPECT_FLOAT_EQ(records.back().AxisX, -2.0f);
    EXPECT_FLOAT_EQ(records.back().ClampedAxisX, -1.0f);
    EXPECT_FLOAT_EQ(records.back().AxisY, 0.25f);
}

TEST_F(TouchInputTest, BeforeTheCanvasRectangleIsSetDragsCarryZeros) {
    DragRight({540.0f, 960.0f}, 300.0f);
    // Pointer-down and BeginDrag records carry zeros anyway, so the check means something only on
    // a MoveDrag.
    ASSERT_EQ(records.back().EventType, EventType::MoveDrag);
    ExpectZeroAxes(records.back());
}

TEST_F(TouchInputTest, ADesignerSetFullScaleChangesTheAxes) {
    InitializeWithCanvas();
    // Configured after Initialize and still in effect: 32 / 64 = 0.5.
    touch->Configure({.moveDeltaMax = 64.0f});
    DragRight({540.0f, 960.0f}, 32.0f);
    EXPECT_FLOAT_EQ(records.back().AxisX, 0.5f);
}

TEST_F(TouchInputTest, AButtonOverTheSurfaceKeepsItsPressesFromTheStream) {
    InitializeWithCanvas();
    // Added to the root after the surface, so it lies on top and takes the tap at the screen's
    // centre.
    auto* button = ui_test::AddElement("Button", scene.Root(), {0.0f, 0.0f}, {200.0f, 200.0f});
    ui_test::AddImage(button);
    button->gameObject().AddComponent<platform::Button>();
    scene.Tap({540.0f, 960.0f});
    EXPECT_TRUE(records.empty());
}

// A screen twice as wide as the canvas: 2160 pixels for 1080 canvas units.
class TouchInputOnADoubleScreen : public TouchInputTest {
protected:
    TouchInputOnADoubleScreen() : TouchInputTest(2160, 3840) {}
};

TEST_F(TouchInputOnADoubleScreen, TheSamePixelDragGivesHalfTheAxis) {
    InitializeWithCanvas();
    ASSERT_EQ(scene.canvas->Size(), Vector2(1080.0f, 1920.0f));
    // 128 pixels are 64 canvas units here, and 64 / 256 = 0.25. Axes follow canvas units, so they
    // depend on the ratio of screen to canvas.
    DragRight({1080.0f, 1920.0f}, 128.0f);
    EXPECT_FLOAT_EQ(records.back().AxisX, 0.25f);
}

}  // namespace

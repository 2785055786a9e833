/*
 * Checks how injected keys, mouse buttons and touches turn into what the game reads. A test
 * injects events, runs a frame, then asks the static Input calls or lists the frame's pointer
 * events; presses and releases are reported for one frame, while held state lasts until the
 * release. Mouse and fingers share one pointer stream, with fingers numbered from 0. The last
 * tests cover Input's answers without an engine and the conversion of SDL coordinates.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/input/SdlCoordinates.h"

namespace {

using platform::Input;
using platform::InputSystem;
using platform::KeyCode;
using platform::MouseButton;
using platform::PointerEvent;
using platform::Vector2;
using Phase = PointerEvent::Phase;

// What a game component sees of the keyboard in its Update.
class KeyProbe : public platform::Component {
public:
    std::vector<bool> downs;

protected:
    // Adds one entry per Update, so the list also shows how many frames the component ran.
    void Update() override { downs.push_back(Input::GetKeyDown(KeyCode::Space)); }
};

class InputTest : public ::testing::Test {
protected:
    // This frame's pointer events as (phase, pointer) pairs.
    std::vector<std::pair<Phase, int>> Pointers() const {
        std::vector<std::pair<Phase, int>> out;
        for (const PointerEvent& e : input.PointerEvents()) {
            out.emplace_back(e.phase, e.pointerId);
        }
        return out;
    }

    platform::Engine engine;
    // Refers to a module inside engine, so engine must be declared first.
    InputSystem& input = engine.GetModule<InputSystem>();
};

TEST_F(InputTest, KeyDownHoldsForTheFrameOfThePressOnlyAndUpdateSeesIt) {
    auto* probe = platform::GameObject::Create("Probe")->AddComponent<KeyProbe>();
    input.InjectKey(KeyCode::Space, true);
    engine.RunFrames(1);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(Input::GetKey(KeyCode::Space));
    engine.RunFrames(1);
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(Input::GetKey(KeyCode::Space));
    input.InjectKey(KeyCode::Space, false);
    engine.RunFrames(1);
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
    EXPECT_FALSE(Input::GetKey(KeyCode::Space));
    // One entry for each of the three frames: pressed, still held, released.
    EXPECT_EQ(probe->downs, (std::vector<bool>{true, false, false}));
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::F1));
}

TEST_F(InputTest, APressAndReleaseWithinOneFrameCountAsDownAndUp) {
    input.InjectKey(KeyCode::F1, true);
    input.InjectKey(KeyCode::F1, false);
    input.InjectMouseButton(MouseButton::Middle, true, {5.0f, 5.0f});
    input.InjectMouseButton(MouseButton::Middle, false, {5.0f, 5.0f});
    engine.RunFrames(1);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::F1));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::F1));
    // Only the state at the end of the frame counts here, while both changes above are still
    // reported.
    EXPECT_FALSE(Input::GetKey(KeyCode::F1));
    EXPECT_TRUE(Input::GetMouseButtonDown(MouseButton::Middle));
    EXPECT_TRUE(Input::GetMouseButtonUp(MouseButton::Middle));
    EXPECT_FALSE(Input::GetMouseButtonDown(MouseButton::Left));
}

TEST_F(InputTest, OnlyTheLeftMouseButtonDrivesThePointerStream) {
    // The right button is tracked as a button but adds nothing to the pointer stream: four
    // injected events give three pointer events.
    input.InjectMouseButton(MouseButton::Right, true, {10.0f, 20.0f});
    input.InjectMouseMove({30.0f, 40.0f});
    input.InjectMouseButton(MouseButton::Left, true, {30.0f, 40.0f});
    input.InjectMouseButton(MouseButton::Left, false, {31.0f, 41.0f});
    engine.RunFrames(1);
    const int mouse = PointerEvent::MousePointerId;
    EXPECT_EQ(Pointers(), (std::vector<std::pair<Phase, int>>{
                              {Phase::Move, mouse}, {Phase::Down, mouse}, {Phase::Up, mouse}}));
    EXPECT_EQ(Input::PointerPosition(), Vector2(31.0f, 41.0f));
    EXPECT_TRUE(Input::GetMouseButton(MouseButton::Right));
    engine.RunFrames(1);
    EXPECT_TRUE(input.PointerEvents().empty());
}

TEST_F(InputTest, WithMultiTouchOffOnlyTheFirstFingerCountsUntilItLifts) {
    Input::SetMultiTouchEnabled(false);
    input.InjectTouch(7, Phase::Down, {100.0f, 100.0f});
    input.InjectTouch(9, Phase::Down, {500.0f, 500.0f});
    input.InjectTouch(9, Phase::Move, {510.0f, 510.0f});
    input.InjectTouch(7, Phase::Move, {120.0f, 100.0f});
    engine.RunFrames(1);
    // Finger 7 becomes pointer 0; finger 9's Down and Move leave no trace.
    EXPECT_EQ(Pointers(), (std::vector<std::pair<Phase, int>>{{Phase::Down, 0}, {Phase::Move, 0}}));
    EXPECT_EQ(Input::PointerPosition(), Vector2(120.0f, 100.0f));
    EXPECT_EQ(Input::TouchCount(), 1);

    // Finger 9 went down while 7 counted: it stays ignored to its end, even once 7 is gone.
    input.InjectTouch(7, Phase::Up, {120.0f, 100.0f});
    input.InjectTouch(9, Phase::Up, {510.0f, 510.0f});
    input.InjectTouch(11, Phase::Down, {300.0f, 300.0f});
    engine.RunFrames(1);
    // Finger 7's lift frees number 0 within the frame, so finger 11 can take it at once.
    EXPECT_EQ(Pointers(), (std::vector<std::pair<Phase, int>>{{Phase::Up, 0}, {Phase::Down, 0}}));
    EXPECT_EQ(Input::PointerPosition(), Vector2(300.0f, 300.0f));
}

TEST_F(InputTest, WithMultiTouchOnEveryFingerIsAPointerAndFreedNumbersAreReused) {
    // Multi-touch is not switched on here: the test relies on it being on from the start.
    input.InjectTouch(7, Phase::Down, {100.0f, 100.0f});
    input.InjectTouch(9, Phase::Down, {500.0f, 500.0f});
    input.InjectTouch(7, Phase::Up, {100.0f, 100.0f});
    input.InjectTouch(12, Phase::Down, {200.0f, 200.0f});
    input.InjectTouch(9, Phase::Move, {520.0f, 500.0f});
    engine.RunFrames(1);
    // Fingers 7 and 9 get 0 and 1. The lift of 7 frees 0, which 12 then takes, and 9 keeps its 1
    // for the Move.
    EXPECT_EQ(Pointers(), (std::vector<std::pair<Phase, int>>{{Phase::Down, 0},
                                                              {Phase::Down, 1},
                                                              {Phase::Up, 0},
                                                              {Phase::Down, 0},
                                                              {Phase::Move, 1}}));
    EXPECT_EQ(Input::TouchCount(), 2);
    // The primary pointer follows the finger down longest (9 once 7 lifted), not the newer 12.
    EXPECT_EQ(Input::PointerPosition(), Vector2(520.0f, 500.0f));
}

// No engine is created here, so the static calls must answer with defaults rather than reach for
// one.
TEST(InputWithoutEngine, AnswersNothingPressed) {
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_FALSE(Input::GetMouseButton(MouseButton::Left));
    EXPECT_EQ(Input::PointerPosition(), Vector2(0.0f));
    EXPECT_EQ(Input::TouchCount(), 0);
}

TEST(InputSdlCoordinates, TurnTheYAxisOverAndScaleWindowPointsToPixels) {
    using platform::SdlCoordinates;
    // 540 × 960 points on a 1080 × 1920 drawable (a high-density screen).
    EXPECT_EQ(SdlCoordinates::MouseToScreen(0.0f, 0.0f, 540, 960, 1080, 1920),
              Vector2(0.0f, 1919.0f));
    // Both axes scale by 2: x is 270 × 2 = 540 and y is 1919 - 480 × 2 = 959, counted up from the
    // bottom row 0.
    EXPECT_EQ(SdlCoordinates::MouseToScreen(270.0f, 480.0f, 540, 960, 1080, 1920),
              Vector2(540.0f, 959.0f));
    EXPECT_EQ(SdlCoordinates::MouseToScreen(10.0f, 959.0f, 1080, 960, 1080, 960),
              Vector2(10.0f, 0.0f));
    EXPECT_EQ(SdlCoordinates::FingerToScreen(0.0f, 0.0f, 1080, 1920), Vector2(0.0f, 1919.0f));
    // Finger positions are fractions of the screen: 1.0 × 1080 = 1080 lies one past the last
    // column, so x is held at 1079, and y likewise at 0.
    EXPECT_EQ(SdlCoordinates::FingerToScreen(1.0f, 1.0f, 1080, 1920), Vector2(1079.0f, 0.0f));
    // Values outside 0 to 1 are held at the edges: 1.5 gives column 1079, -0.5 the top row 1919.
    EXPECT_EQ(SdlCoordinates::FingerToScreen(1.5f, -0.5f, 1080, 1920), Vector2(1079.0f, 1919.0f));
}

}  // namespace

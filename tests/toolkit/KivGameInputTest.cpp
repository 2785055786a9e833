/*
 * Checks how raw on/off input becomes a phase for each button: None, Down, On or Up.
 * UpdateButtonState advances the phase by one step per call, SetButtonState writes it directly,
 * and the GetButton queries only read what is stored. The last tests cover buttons and phases
 * outside the valid range.
 */
#include "toolkit/KivGameInput.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace {

using toolkit::KivGameInput;
using Button = KivGameInput::eButton;
using State = KivGameInput::eButtonState;

class KivGameInputTest : public ::testing::Test {
protected:
    // Must stay ahead of _input, whose initialiser creates an object: members are initialised in
    // declaration order.
    platform::Engine _engine;
    KivGameInput* _input = platform::GameObject::Create("Input")->AddComponent<KivGameInput>();
};

TEST_F(KivGameInputTest, EveryButtonStartsAtNone) {
    // Max is the exclusive upper bound here, not a button.
    for (int b = 0; b < static_cast<int>(Button::Max); ++b) {
        EXPECT_EQ(_input->GetButtonState(static_cast<Button>(b)), State::None);
    }
}

TEST_F(KivGameInputTest, PressAndReleaseEachShowForExactlyOneUpdate) {
    struct Case {
        std::vector<bool> feed;
        std::vector<State> expected;
    };
    // In the second row the input flips on every call, so Down goes straight to Up and Up straight
    // to Down, without On or None in between.
    const Case cases[] = {
        {{true, true, true, false, false},
         {State::Down, State::On, State::On, State::Up, State::None}},
        {{true, false, true, false}, {State::Down, State::Up, State::Down, State::Up}},
        {{false, false}, {State::None, State::None}},
    };
    for (const Case& c : cases) {
        // All rows share one component, so the phase left by the previous row has to be cleared
        // first.
        _input->SetButtonState(Button::Button3, State::None);
        std::vector<State> seen;
        for (bool on : c.feed) {
            _input->UpdateButtonState(Button::Button3, on);
            seen.push_back(_input->GetButtonState(Button::Button3));
        }
        EXPECT_EQ(seen, c.expected);
    }
}

TEST_F(KivGameInputTest, QueriesReadTheStoredPhase) {
    // GetButton holds for both On and Down, while GetButtonOn and GetButtonDown each match a
    // single phase. In the Up phase GetButton is already false.
    _input->SetButtonState(Button::Button8, State::On);
    EXPECT_TRUE(_input->GetButton(Button::Button8));
    EXPECT_TRUE(_input->GetButtonOn(Button::Button8));
    EXPECT_FALSE(_input->GetButtonDown(Button::Button8));
    _input->SetButtonState(Button::Left, State::Down);
    EXPECT_TRUE(_input->GetButton(Button::Left));
    EXPECT_TRUE(_input->GetButtonDown(Button::Left));
    EXPECT_FALSE(_input->GetButtonOn(Button::Left));
    _input->SetButtonState(Button::Up, State::Up);
    EXPECT_TRUE(_input->GetButtonUp(Button::Up));
    EXPECT_FALSE(_input->GetButton(Button::Up));
    EXPECT_FALSE(_input->GetButton(Button::Down));  // untouched buttons stay apart
}

TEST_F(KivGameInputTest, ButtonsOutsideTheTableReadNoneAndIgnoreWrites) {
    // Covers the first value past the end, a negative one and one far beyond; neither kind of
    // write may have an effect.
    for (const Button outside : {Button::Max, static_cast<Button>(-1), static_cast<Button>(40)}) {
        _input->SetButtonState(outside, State::On);
        _input->UpdateButtonState(outside, true);
        EXPECT_EQ(_input->GetButtonState(outside), State::None);
        EXPECT_FALSE(_input->GetButton(outside));
    }
}

TEST_F(KivGameInputTest, AStateOutsideTheFourPhasesIsLeftAlone) {
    // Right is a valid button, so Max is really stored, unlike the writes in the previous test.
    // Neither a pressed nor a released update moves it from there.
    _input->SetButtonState(Button::Right, State::Max);
    _input->UpdateButtonState(Button::Right, true);
    _input->UpdateButtonState(Button::Right, false);
    EXPECT_EQ(_input->GetButtonState(Button::Right), State::Max);
}

}  // namespace

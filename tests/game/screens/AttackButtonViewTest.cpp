/*
 * Checks which button of a row counts as selected after taps and after selection from code. Build
 * must run first: it lays the buttons out in a scene and hands them to the view, and Press then
 * taps the screen where a button lies instead of calling a handler. Selection depends on each
 * button's animator having the IsSelect parameter, so a row without animators reads as nothing
 * selected.
 */
#include <gtest/gtest.h>

#include <vector>

#include "InGameUiFixture.h"
#include "game/screens/AttackButtonView.h"
#include "game/screens/AttackButtonViewButton.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiScene.h"

namespace {

using game::AttackButtonViewButton;
using platform::GameObject;

// A row of buttons side by side on a screen; a slot given as false stays empty.
class AttackRow : public ::testing::Test {
protected:
    void Build(const std::vector<bool>& slots, bool withAnimators = true) {
        std::vector<platform::Ref<AttackButtonViewButton>> refs;
        for (std::size_t i = 0; i < slots.size(); ++i) {
            if (!slots[i]) {
                // The empty reference and the null pointer hold the place in both lists, so an
                // index means the same position in slots, refs and buttons.
                refs.emplace_back();
                buttons.push_back(nullptr);
                continue;
            }
            // Centres are 300 apart and buttons 200 wide, which leaves gaps of 100: slot 0 is at x
            // = -300, slot 1 at 0 and slot 2 at 300.
            auto* rect = ui_test::AddElement("Attack", scene.Root(),
                                             {-300.0f + 300.0f * static_cast<float>(i), 0.0f},
                                             {200.0f, 200.0f});
            ui_test::AddImage(rect);
            auto* pressable = rect->gameObject().AddComponent<platform::Button>();
            platform::Animator* animator =
                withAnimators ? rect->gameObject().AddComponent<platform::Animator>(
                                    ui_test::ParameterController({"IsSelect"}))
                              : nullptr;
            auto* button = rect->gameObject().AddComponent<AttackButtonViewButton>();
            button->Configure({.animator = animator, .button = pressable});
            refs.push_back(button);
            buttons.push_back(button);
        }
        view = GameObject::Create("Row")->AddComponent<game::AttackButtonView>();
        view->Configure({.buttons = refs});
    }
    void Press(std::size_t slot) {
        // This repeats the layout of Build in screen coordinates, so both must change together.
        // Slot 1 gives 540 - 300 + 300 = 540, matching its x of 0 in the row.
        scene.Tap({540.0f - 300.0f + 300.0f * static_cast<float>(slot), 960.0f});
    }

    ui_test::UiScene scene;
    std::vector<AttackButtonViewButton*> buttons;
    game::AttackButtonView* view = nullptr;
};

TEST_F(AttackRow, NothingSelectedReadsThunderAndAPressSelectsOnlyThatButton) {
    Build({true, true});
    // Position 0 is also the answer when nothing is selected, so the index alone proves little and
    // the tests ask IsSelect as well.
    EXPECT_EQ(view->GetSelectButtonIndex(), 0);
    buttons[0]->SetSelect(true);
    Press(1);
    EXPECT_EQ(view->GetSelectButtonIndex(), 1);
    EXPECT_FALSE(buttons[0]->IsSelect());
    EXPECT_TRUE(buttons[1]->IsSelect());
    Press(0);
    EXPECT_EQ(view->GetSelectButtonIndex(), 0);
    EXPECT_FALSE(buttons[1]->IsSelect());
}

TEST_F(AttackRow, TwoSelectedReadTheLowerPosition) {
    Build({true, true, true});
    // Selecting from code does not clear the other button, unlike a press, so both stay on. The
    // higher one goes first: answering with the first one selected would give 2.
    buttons[2]->SetSelect(true);
    buttons[1]->SetSelect(true);
    EXPECT_EQ(view->GetSelectButtonIndex(), 1);
}

TEST_F(AttackRow, AnEmptySlotKeepsItsPosition) {
    Build({false, true});
    EXPECT_EQ(buttons[1]->Index(), 1);
    Press(1);
    EXPECT_EQ(view->GetSelectButtonIndex(), 1);
    view->SetSelectButton(0);  // the empty slot: nothing to select, the button clears
    EXPECT_FALSE(buttons[1]->IsSelect());
}

TEST_F(AttackRow, ButtonsWithoutAnimatorsArePressableButNeverSelected) {
    Build({true, true}, false);
    Press(1);
    EXPECT_FALSE(buttons[1]->IsSelect());
    EXPECT_EQ(view->GetSelectButtonIndex(), 0);
}

}  // namespace

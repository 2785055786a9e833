/*
 * Drives the toggle, button and slider and the screen's safe area inside a simulated UI scene.
 * Each widget test builds image-backed elements under the scene root, subscribes a recorder to the
 * widget's observers, then changes the widget by setter or simulated pointer. It compares the
 * whole recorded list, so an extra event fails the test as much as a missing one. The screen tests
 * read static Screen state, which must follow the scene that is alive at the time.
 */
#include <gtest/gtest.h>

#include <vector>

#include "UiScene.h"
#include "platform/rx/Unit.h"
#include "platform/ui/Button.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "support/SubscriptionScope.h"

namespace {

using platform::Rect;
using platform::Vector2;
using ui_test::UiScene;

// The middle of the default 1080 x 1920 scene, where an element placed at offset {0, 0} lies.
constexpr Vector2 Centre{540.0f, 960.0f};

TEST(UIToggle, PublishesOnlyWhenTheValueChanges) {
    testing_support::SubscriptionScope subs;
    UiScene scene;
    auto* rect = ui_test::AddElement("Toggle", scene.Root(), {0.0f, 0.0f}, {100.0f, 100.0f});
    ui_test::AddImage(rect);
    auto* toggle = rect->gameObject().AddComponent<platform::Toggle>();
    std::vector<bool> changes;
    // Subscribing must deliver nothing by itself: the current value, off, would otherwise show up
    // in `changes`.
    toggle->OnValueChangedObserver().Subscribe(subs, [&](bool v) { changes.push_back(v); });

    toggle->SetIsOn(false);  // already off
    toggle->SetIsOn(true);
    toggle->SetIsOn(true);
    // Turns it off silently, so the tap below switches it on again; that accounts for the second
    // `true`.
    toggle->SetIsOnWithoutNotify(false);
    EXPECT_EQ(changes, (std::vector<bool>{true}));
    scene.Tap(Centre);
    EXPECT_TRUE(toggle->IsOn());
    toggle->SetInteractable(false);
    scene.Tap(Centre);
    EXPECT_TRUE(toggle->IsOn());
    EXPECT_EQ(changes, (std::vector<bool>{true, true}));
}

TEST(UIToolkitButton, PublishesPressReleaseAndClickOnlyWhileInteractableButBlocksAlways) {
    testing_support::SubscriptionScope subs;
    UiScene scene;
    // Added first and stretched over the root, so it lies under the smaller button at the pressed
    // point. A "behind" event would show that a press had passed through.
    auto* behind = ui_test::AddStretched("Behind", scene.Root());
    ui_test::AddImage(behind);
    auto* behindButton = behind->gameObject().AddComponent<platform::Button>();
    auto* rect = ui_test::AddElement("Button", scene.Root(), {0.0f, 0.0f}, {100.0f, 100.0f});
    ui_test::AddImage(rect);
    auto* button = rect->gameObject().AddComponent<platform::Button>();
    std::vector<std::string> events;
    button->OnPressObserver().Subscribe(subs,
                                        [&](const platform::Unit&) { events.push_back("press"); });
    button->OnReleaseObserver().Subscribe(
        subs, [&](const platform::Unit&) { events.push_back("release"); });
    button->OnClickObserver().Subscribe(subs,
                                        [&](const platform::Unit&) { events.push_back("click"); });
    behindButton->OnPressObserver().Subscribe(
        subs, [&](const platform::Unit&) { events.push_back("behind"); });

    scene.Press(Centre);
    EXPECT_TRUE(button->IsPressed());
    // Made non-interactable while held: the release still comes, the click does not.
    button->SetInteractable(false);
    scene.Release(Centre);
    EXPECT_FALSE(button->IsPressed());
    // A full tap on the disabled button adds nothing to `events`: the button ignores it, yet still
    // keeps it from the one behind.
    scene.Tap(Centre);
    EXPECT_EQ(events, (std::vector<std::string>{"press", "release"}));
}

TEST(UISlider, ClampsRoundsDrivesItsFillAndPublishesChangesOnly) {
    testing_support::SubscriptionScope subs;
    UiScene scene;
    auto* rect = ui_test::AddElement("Slider", scene.Root(), {0.0f, 0.0f}, {400.0f, 40.0f});
    ui_test::AddImage(rect);
    auto* fill = ui_test::AddStretched("Fill", &rect->transform());
    auto* handle = ui_test::AddElement("Handle", &rect->transform(), {0.0f, 0.0f}, {20.0f, 0.0f});
    auto* slider = rect->gameObject().AddComponent<platform::Slider>();
    slider->SetFillRect(fill);
    slider->SetHandleRect(handle);
    std::vector<float> changes;
    slider->OnValueChangedObserver().Subscribe(subs, [&](float v) { changes.push_back(v); });

    slider->SetValue(0.25f);
    // The fill is stretched, so moving its right anchor to 0.25 makes it 0.25 * 400 = 100 wide.
    EXPECT_EQ(fill->AnchorMax(), Vector2(0.25f, 1.0f));
    EXPECT_FLOAT_EQ(fill->GetRect().width, 100.0f);
    EXPECT_EQ(handle->AnchorMin(), Vector2(0.25f, 0.0f));
    EXPECT_EQ(handle->AnchorMax(), Vector2(0.25f, 1.0f));
    // Clamped to the maximum of 1 and published as 1; the next call sets the same value and
    // publishes nothing.
    slider->SetValue(7.0f);
    slider->SetValue(1.0f);
    EXPECT_FLOAT_EQ(slider->Value(), 1.0f);
    // The value is 1 before and after these two calls, so neither publishes. 3.4 then rounds to 3,
    // and 3 of 10 is 0.3.
    slider->SetMaxValue(10.0f);
    slider->SetWholeNumbers(true);
    slider->SetValue(3.4f);
    EXPECT_FLOAT_EQ(slider->NormalizedValue(), 0.3f);
    // Pressing three quarters of the way along sets the value there.
    scene.Press({340.0f + 300.0f, 960.0f});
    // The slider is 400 wide around x = 540, so it starts at 340; 300 / 400 = 0.75 of 10 gives
    // 7.5, which rounds to 8.
    EXPECT_FLOAT_EQ(slider->Value(), 8.0f);
    EXPECT_EQ(changes, (std::vector<float>{0.25f, 1.0f, 3.0f, 8.0f}));
}

TEST(UIScreen, SafeAreaIsTheWholeScreenUnlessInsetsAreSimulated) {
    UiScene scene(1080, 2400);
    EXPECT_EQ(platform::Screen::Width(), 1080);
    EXPECT_EQ(platform::Screen::Height(), 2400);
    EXPECT_EQ(platform::Screen::SafeArea(), (Rect{0.0f, 0.0f, 1080.0f, 2400.0f}));
    // The height becomes 2400 - 120 - 80 = 2200, and the last inset, 80, becomes the y of the
    // rectangle.
    platform::Screen::SetSafeAreaInsets(0, 0, 120, 80);
    EXPECT_EQ(platform::Screen::SafeArea(), (Rect{0.0f, 80.0f, 1080.0f, 2200.0f}));
    // -5 counts as 0. 2000 is more than the 1080 available, so the width ends at 0 rather than
    // below it; 3000 is cut to 2400, which leaves y = 2400 and no height.
    platform::Screen::SetSafeAreaInsets(-5, 2000, 0, 3000);
    EXPECT_EQ(platform::Screen::SafeArea(), (Rect{0.0f, 2400.0f, 0.0f, 0.0f}));
}

TEST(UIScreen, InsetsBelongToTheirEngine) {
    {
        // The inner block destroys this scene before the next one is built, and the insets have to
        // go with it.
        UiScene scene;
        platform::Screen::SetSafeAreaInsets(10, 10, 10, 10);
    }
    UiScene fresh;
    EXPECT_EQ(platform::Screen::SafeArea(), (Rect{0.0f, 0.0f, 1080.0f, 1920.0f}));
}

}  // namespace

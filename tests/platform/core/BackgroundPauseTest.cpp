/*
 * Tests what going to the background does to a running engine. The first test starts timers, a
 * tween and a looping sound, then compares their state before and after frames run in the
 * background. The second holds a finger, a mouse button and a key, and checks that the background
 * notice releases them through the normal input events of the next frame.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/AppLifecycleEvent.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/input/InputSystem.h"
#include "platform/rx/Timer.h"
#include "platform/tween/Tween.h"
#include "support/SubscriptionScope.h"

namespace {

using platform::AppLifecycleEvent;
using platform::Engine;
using platform::GameObject;
using platform::InputSystem;
using platform::PointerEvent;

// While the app is in the background no time passes, scaled or real: timers, tweens and sound
// hold where they were and go on from there when it comes back.
TEST(BackgroundPause, GameTimeTimersTweensAndSoundWaitForTheForeground) {
    Engine engine;
    testing_support::SubscriptionScope subs;
    GameObject* object = GameObject::Create("Object");
    bool fired = false;
    platform::Timer(0.5f).Subscribe(subs, [&fired](const platform::Unit&) { fired = true; });
    bool realFired = false;
    // The second argument makes this timer count unscaled time, so both clocks are covered.
    platform::Timer(0.5f, true).Subscribe(subs, [&realFired](const platform::Unit&) {
        realFired = true;
    });
    float value = 0.0f;
    // Goes from 0 to 1 in one second, so it is still under way at both measurements.
    platform::Tween::To(
        object, [&value] { return value; }, [&value](float v) { value = v; }, 1.0f, 1.0f);
    auto* source = object->AddComponent<platform::AudioSource>();
    source->SetClip(std::make_shared<platform::AudioClip>(
        "Tone", std::vector<float>(48000 * 4, 0.1f), 48000, 1));
    source->SetLoop(true);
    source->Play();
    engine.RunFrames(12);  // 0.2 s

    // Snapshots taken just before the switch; the background frames must leave them as they are.
    const double gameTime = platform::Time::TimeSinceStart();
    const double realTime = platform::Time::UnscaledTimeSinceStart();
    const float tweened = value;
    const double heard = source->PlaybackTime();
    engine.NotifyLifecycle(AppLifecycleEvent::WillEnterBackground);
    // Long enough to fire both 0.5 s timers, finish the tween and wrap the 4 s clip, had time
    // passed.
    engine.RunFrames(600);  // 10 s of frames in the background
    EXPECT_EQ(platform::Time::TimeSinceStart(), gameTime);
    EXPECT_EQ(platform::Time::UnscaledTimeSinceStart(), realTime);
    EXPECT_FALSE(fired);
    EXPECT_FALSE(realFired);
    EXPECT_EQ(value, tweened);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_DOUBLE_EQ(source->PlaybackTime(), heard);

    engine.NotifyLifecycle(AppLifecycleEvent::DidEnterForeground);
    // 12 + 19 = 31 frames is about 0.517 s, and the 600 background frames add nothing to it.
    engine.RunFrames(19);  // past 0.5 s of game time
    EXPECT_TRUE(fired);
    EXPECT_TRUE(realFired);
    EXPECT_GT(value, tweened);
    // Playback resumes from the held position and gains just the 19 foreground frames.
    EXPECT_NEAR(source->PlaybackTime(), heard + 19.0 / 60.0, 1e-3);
}

TEST(BackgroundPause, HeldFingersAndButtonsAreReleasedWhereTheyWere) {
    Engine engine;
    InputSystem& input = InputSystem::Current();
    input.InjectTouch(7, PointerEvent::Phase::Down, {10.0f, 20.0f});
    // Moved after the press, so the release position tells the last place from the first.
    input.InjectTouch(7, PointerEvent::Phase::Move, {30.0f, 40.0f});
    input.InjectMouseButton(platform::MouseButton::Right, true, {5.0f, 5.0f});
    input.InjectKey(platform::KeyCode::Space, true);
    engine.RunFrames(1);
    ASSERT_EQ(input.TouchCount(), 1);

    engine.NotifyLifecycle(AppLifecycleEvent::WillEnterBackground);
    // The releases show up as input of the next frame that runs, although the app is in the
    // background.
    engine.RunFrames(1);
    EXPECT_EQ(input.TouchCount(), 0);
    EXPECT_FALSE(input.GetMouseButton(platform::MouseButton::Right));
    // The button reports a proper up edge, so code waiting for the release is not left hanging.
    EXPECT_TRUE(input.GetMouseButtonUp(platform::MouseButton::Right));
    EXPECT_FALSE(input.GetKey(platform::KeyCode::Space));
    const std::vector<PointerEvent>& events = input.PointerEvents();
    ASSERT_EQ(events.size(), 1u) << "the finger's release (the right button is no pointer)";
    EXPECT_EQ(events[0].phase, PointerEvent::Phase::Up);
    // The release carries the last known position, not the press position (10, 20).
    EXPECT_EQ(events[0].position, platform::Vector2(30.0f, 40.0f));

    engine.NotifyLifecycle(AppLifecycleEvent::DidEnterForeground);
    engine.RunFrames(1);
    EXPECT_TRUE(input.PointerEvents().empty()) << "nothing more to release";
}

}  // namespace

/*
 * Records the input of three frames from one engine and plays it back into a second, then compares
 * the two frame by frame. The recorder is handed each frame's events and the playback callback
 * fills them in again; pointer events are not recorded but derived anew from touches and lifecycle
 * notices. The comparison covers phases, pointer ids and the background state, not positions.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

#include "platform/core/AppLifecycleEvent.h"
#include "platform/core/Engine.h"
#include "platform/input/InputSystem.h"

namespace {

using platform::AppLifecycleEvent;
using platform::InputEvent;
using platform::InputSystem;
using platform::PointerEvent;
using Phase = PointerEvent::Phase;

std::vector<std::pair<Phase, int>> Pointers(const InputSystem& input) {
    std::vector<std::pair<Phase, int>> out;
    for (const PointerEvent& e : input.PointerEvents()) {
        out.emplace_back(e.phase, e.pointerId);
    }
    return out;
}

// A finger goes down, then the app goes to the background with it held and comes back: what
// the recorder hears, and that playing it back (live input ignored) gives the same frames.
TEST(InputRecording, APlaybackOfTheRecordedFramesRepeatsThemAndTheirFocusChanges) {
    // Declared outside the block so that the recording outlives the first engine and can be played
    // into the second.
    std::vector<std::vector<InputEvent>> recorded;
    std::vector<std::vector<std::pair<Phase, int>>> livePointers;
    std::vector<bool> liveBackground;
    {
        platform::Engine engine;
        InputSystem& input = engine.GetModule<InputSystem>();
        input.SetRecorder(
            [&](const std::vector<InputEvent>& events) { recorded.push_back(events); });
        input.InjectTouch(7, Phase::Down, {100.0f, 200.0f});
        engine.Frame(platform::Engine::HeadlessDeltaTime);
        livePointers.push_back(Pointers(input));
        liveBackground.push_back(engine.InBackground());
        engine.NotifyLifecycle(AppLifecycleEvent::WillEnterBackground);
        engine.Frame(platform::Engine::HeadlessDeltaTime);
        livePointers.push_back(Pointers(input));
        liveBackground.push_back(engine.InBackground());
        engine.NotifyLifecycle(AppLifecycleEvent::DidEnterForeground);
        engine.Frame(platform::Engine::HeadlessDeltaTime);
        livePointers.push_back(Pointers(input));
        liveBackground.push_back(engine.InBackground());
        // Finger 7 was never lifted by an injected event: going to the background released it.
        EXPECT_EQ(input.TouchCount(), 0);
    }
    ASSERT_EQ(recorded.size(), 3u);
    ASSERT_EQ(recorded[0].size(), 1u);
    EXPECT_EQ(recorded[0][0].kind, InputEvent::Kind::Touch);
    EXPECT_EQ(recorded[0][0].fingerId, 7);
    // The notice alone: the finger's release it caused is made again when it is played.
    ASSERT_EQ(recorded[1].size(), 1u);
    EXPECT_EQ(recorded[1][0].kind, InputEvent::Kind::Lifecycle);
    EXPECT_EQ(recorded[1][0].code, static_cast<int>(AppLifecycleEvent::WillEnterBackground));
    // Finger 7 was given pointer number 0, so its release appears as Up on 0.
    EXPECT_EQ(livePointers[1], (std::vector<std::pair<Phase, int>>{{Phase::Up, 0}}));

    // This engine starts with no finger held, so the Up in frame 1 can only come from the Down
    // played in frame 0.
    platform::Engine engine;
    InputSystem& input = engine.GetModule<InputSystem>();
    std::size_t frame = 0;
    input.SetPlayback([&](std::vector<InputEvent>& events) {
        if (frame < recorded.size()) {
            events = recorded[frame];
        }
        ++frame;
    });
    for (std::size_t i = 0; i < recorded.size(); ++i) {
        // Were it let through, its Down would appear among the pointers and the comparison below
        // would fail.
        input.InjectTouch(9, Phase::Down, {5.0f, 5.0f});  // live: ignored
        engine.Frame(platform::Engine::HeadlessDeltaTime);
        EXPECT_EQ(Pointers(input), livePointers[i]) << "frame " << i;
        EXPECT_EQ(engine.InBackground(), liveBackground[i]) << "frame " << i;
    }
    EXPECT_EQ(input.TouchCount(), 0);
}

}  // namespace

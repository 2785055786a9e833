/*
 * Feeds hand-made SDL events to a running engine and checks that one pass over the queue serves
 * both keyboard state and lifecycle events. The subscriber collects lifecycle events in the order
 * they arrive, while the background flag, key state and quit flag are read from the engine between
 * frames. SDL video is declared ahead of the engine, so it starts first and is shut down last.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/AppLifecycleEvent.h"
#include "platform/core/Engine.h"
#include "platform/input/InputSystem.h"
#include "support/SubscriptionScope.h"

namespace {

using platform::AppLifecycleEvent;

// SDL video without a display: its event queue works as in a windowed run.
class SdlVideo {
public:
    SdlVideo() {
        // SDL reads the hint when the video subsystem starts, so it has to be set before the init
        // call.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        ready = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    }
    ~SdlVideo() { SDL_QuitSubSystem(SDL_INIT_VIDEO); }
    SdlVideo(const SdlVideo&) = delete;
    SdlVideo& operator=(const SdlVideo&) = delete;
    bool ready = false;
};

void PushWindowEvent(Uint8 kind) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = kind;
    SDL_PushEvent(&event);
}

void PushEvent(Uint32 type) {
    SDL_Event event{};
    event.type = type;
    SDL_PushEvent(&event);
}

TEST(SdlEventPump, TheInputPhaseTakesInputAndLifecycleEventsFromTheOneQueue) {
    SdlVideo video;
    ASSERT_TRUE(video.ready) << SDL_GetError();
    platform::Engine engine;
    platform::InputSystem& input = engine.GetModule<platform::InputSystem>();
    testing_support::SubscriptionScope subs;
    std::vector<AppLifecycleEvent> heard;
    engine.LifecycleObserver().Subscribe(
        subs, [&heard](const AppLifecycleEvent& e) { heard.push_back(e); });

    // A desktop window is in the background while minimised or unfocused, so restoring it
    // brings it back only once it has the focus again.
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    PushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
    PushWindowEvent(SDL_WINDOWEVENT_RESTORED);
    engine.RunFrames(1);
    EXPECT_TRUE(engine.InBackground());
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    PushEvent(SDL_APP_LOWMEMORY);
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_SPACE;
    SDL_PushEvent(&key);
    // This one frame takes the focus change, the memory warning and the key press together.
    engine.RunFrames(1);
    EXPECT_FALSE(engine.InBackground());
    EXPECT_TRUE(input.GetKeyDown(platform::KeyCode::Space));

    PushEvent(SDL_QUIT);
    // Quit must be heard once, although more frames are asked for after it.
    engine.RunFrames(5);
    EXPECT_TRUE(engine.QuitRequested());
    // Three window events that leave the app in the background give a single WillEnterBackground,
    // and the key press adds nothing here.
    EXPECT_EQ(heard,
              (std::vector<AppLifecycleEvent>{
                  AppLifecycleEvent::WillEnterBackground, AppLifecycleEvent::DidEnterForeground,
                  AppLifecycleEvent::LowMemory, AppLifecycleEvent::Quit}));
    // With a null buffer, peeking counts the waiting events without removing them.
    EXPECT_EQ(SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT), 0)
        << "the pump leaves nothing in SDL's queue";
}

}  // namespace

#pragma once

#include <cstdint>

namespace platform {

// What the operating system tells a running app about its life (Engine::LifecycleObserver).
// On the desktop a minimised or unfocused window counts as the background.
enum class AppLifecycleEvent : int32_t {
    WillEnterBackground,  // the player can no longer see or touch the game
    DidEnterForeground,   // back in front of the player after WillEnterBackground
    LowMemory,            // the system is short of memory: drop what can be rebuilt
    Quit,                 // the app is ending (window closed, system request, Ctrl-C, SIGTERM)
};

}  // namespace platform

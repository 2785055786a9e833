#pragma once

namespace platform {

// The places in the frame where engine subsystems run; see Engine.h for the whole order.
enum class FramePhase : int {
    Input,      // platform events become pointer and key events; UI dispatch
    Physics,    // transforms synced, contacts found and dispatched
    Animation,  // animators advance
    Tween,      // tweens advance
    Render,     // cull, notify visible renderers, draw
};

// Every subsystem step of the frame, listed in the order they run. The order within a phase is
// fixed here, not by which subsystem happened to be created first, so that two runs of one seed
// make the same calls in the same order whatever the game touched first.
enum class PhaseStep : int {
    // Input phase
    AudioClock,    // sound sources advance by the frame's unscaled time
    InputDevices,  // device events become pointer, key and mouse-button state
    UiEvents,      // the UI event system dispatches this frame's pointer events
    SdkCallbacks,  // answers of the outside SDKs are delivered
    // Physics phase: the physics world's step alone
    // Animation phase
    Animators,  // state time, transitions, state-entry notices
    // Tween phase
    Tweens,  // tweens advance, completion callbacks run
    // Render phase
    RenderWorld,  // cull, notify visible renderers, draw the world and its overlays
    UiLayout,     // headless runs lay the UI out (a drawn frame does so in its overlay pass)
};

constexpr FramePhase PhaseOf(PhaseStep step) {
    switch (step) {
        case PhaseStep::AudioClock:
        case PhaseStep::InputDevices:
        case PhaseStep::UiEvents:
        case PhaseStep::SdkCallbacks:
            return FramePhase::Input;
        case PhaseStep::Animators:
            return FramePhase::Animation;
        case PhaseStep::Tweens:
            return FramePhase::Tween;
        case PhaseStep::RenderWorld:
        case PhaseStep::UiLayout:
            return FramePhase::Render;
    }
    return FramePhase::Input;
}

}  // namespace platform

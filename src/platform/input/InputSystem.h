#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/EngineModule.h"
#include "platform/core/Subscription.h"
#include "platform/input/InputEvent.h"
#include "platform/input/KeyCode.h"
#include "platform/input/MouseButton.h"
#include "platform/input/PointerEvent.h"
#include "platform/math/Vector3.h"

namespace platform {

class Engine;

// The engine's input subsystem. Device events (SDL's mouse, touch and keyboard events in a
// windowed run, and events injected by tests and scripted runs) wait in one queue and are
// handled in order at the start of the input phase of the next frame. In a windowed run this is
// also the game's one event pump: it drains SDL's queue there, on the game thread, and hands
// window close, minimise and focus changes and the system's app events to the engine as
// lifecycle notices (Engine::NotifyLifecycle). Device events become:
//   - one pointer stream for the UI event system (PointerEvents): the left mouse button as
//     pointer -1, fingers as pointers 0, 1, ... (the lowest free number while the finger is
//     down). With multi-touch off, a finger that goes down while another is counted is ignored
//     until it lifts: only the first finger counts.
//   - key and mouse-button state: held, and went down or up in this frame.
//   - the primary pointer position: where the mouse or the first counted finger last was.
// The "this frame" answers and PointerEvents hold from this frame's input phase until the next
// frame's. Positions are screen pixels, origin at the bottom-left, y up.
class InputSystem final : public EngineModule {
public:
    explicit InputSystem(Engine& engine);
    ~InputSystem() override;
    InputSystem(const InputSystem&) = delete;
    InputSystem& operator=(const InputSystem&) = delete;

    // The input system of the running engine, created on first request.
    static InputSystem& Current();

    // Injection: queued like device events, handled in the next input phase.
    void InjectMouseMove(const Vector2& position);
    void InjectMouseButton(MouseButton button, bool down, const Vector2& position);
    void InjectTouch(int64_t fingerId, PointerEvent::Phase phase, const Vector2& position);
    void InjectKey(KeyCode key, bool down);

    bool GetKey(KeyCode key) const { return _keys[Index(key)].held; }
    bool GetKeyDown(KeyCode key) const { return _keys[Index(key)].down; }
    bool GetKeyUp(KeyCode key) const { return _keys[Index(key)].up; }
    bool GetMouseButton(MouseButton button) const { return _mouse[Index(button)].held; }
    bool GetMouseButtonDown(MouseButton button) const { return _mouse[Index(button)].down; }
    bool GetMouseButtonUp(MouseButton button) const { return _mouse[Index(button)].up; }

    const Vector2& PointerPosition() const { return _pointerPosition; }
    // Fingers on the screen that count as pointers.
    int TouchCount() const { return static_cast<int>(_touches.size()); }

    // On by default. Turning it off leaves fingers already counted counting until they lift.
    bool MultiTouchEnabled() const { return _multiTouchEnabled; }
    void SetMultiTouchEnabled(bool enabled) { _multiTouchEnabled = enabled; }

    // This frame's pointer events, in the order they happened.
    const std::vector<PointerEvent>& PointerEvents() const { return _pointerEvents; }

    // Hears, in each input phase, everything that reached the input in that frame: device and
    // injected events and lifecycle notices, in order (often nothing). The releases that a move
    // to the background makes are left out: the notice makes them again when played back.
    using Recorder = std::function<void(const std::vector<InputEvent>&)>;
    void SetRecorder(Recorder recorder) { _recorder = std::move(recorder); }
    // While set, the input is what `source` gives for each frame and nothing else: the
    // window's input and focus changes and injected events are dropped (closing the window
    // still quits). Lifecycle events from the source go to the engine as its notices.
    using Playback = std::function<void(std::vector<InputEvent>&)>;
    void SetPlayback(Playback source) { _playback = std::move(source); }

private:
    // A queued event; `release` marks those ReleaseAll made.
    struct DeviceEvent : InputEvent {
        bool release = false;
    };
    struct ButtonState {
        bool held = false;
        bool down = false;
        bool up = false;
    };
    struct CountedTouch {
        int64_t fingerId;
        int pointerId;
        Vector2 position;  // where the finger last was
    };
    class SdlSource;

    static int Index(KeyCode key) { return static_cast<int>(key); }
    static int Index(MouseButton button) { return static_cast<int>(button); }

    void Step();
    void TakePlayback();
    void Record() const;
    void Handle(const DeviceEvent& event);
    void HandleTouch(const DeviceEvent& event);
    int FreePointerId() const;
    // Queues the release of every held key, button and finger where it last was: an app sent
    // to the background hears no more of them, so none may stay down until it comes back.
    void ReleaseAll();

    std::vector<DeviceEvent> _queue;
    std::unique_ptr<SdlSource> _sdl;  // fills _queue
    std::vector<PointerEvent> _pointerEvents;
    std::vector<CountedTouch> _touches;
    std::array<ButtonState, KeyCodeCount> _keys{};
    std::array<ButtonState, MouseButtonCount> _mouse{};
    Vector2 _pointerPosition{0.0f};
    bool _multiTouchEnabled = true;
    Subscription _lifecycle;
    Engine& _engine;
    Recorder _recorder;
    Playback _playback;
    std::vector<InputEvent> _played;  // reused by TakePlayback
};

}  // namespace platform

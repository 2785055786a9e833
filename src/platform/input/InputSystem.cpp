/*
 * Turns queued input into key, button and pointer answers that hold for one frame. The constructor
 * registers Step with the engine; it clears the last frame's answers, fills the queue from SDL or
 * from a playback, shows a live queue to the recorder, then handles the events in order and
 * empties it. Lifecycle notices make a round trip: SdlSource or the playback tells the engine, and
 * the subscription made in the constructor queues the notice here, followed by releases when the
 * app goes to the background. Because everything passes through one queue, order of arrival is
 * order of effect.
 */
#include "platform/input/InputSystem.h"

#include <SDL.h>

#include <algorithm>
#include <cassert>

#include "platform/core/Engine.h"
#include "platform/input/SdlCoordinates.h"

namespace platform {

// Drains SDL's event queue once SDL video is running (a window exists), on the game thread, in
// the input phase: the one place where the platform's events are taken. Input events join the
// queue; quit and the app's lifecycle events go to the engine as its lifecycle notices.
class InputSystem::SdlSource {
public:
    SdlSource(Engine& engine, std::vector<DeviceEvent>& queue) : _engine(engine), _queue(queue) {}

    // With `quitOnly` (a playback runs) only the requests to quit are heard.
    void Pump(bool quitOnly) {
        // Without SDL video there is nothing to poll, and injected events alone feed the queue.
        if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
            return;
        }
        SDL_Event event;
        // The queue is drained during a playback too, so live input is thrown away rather than
        // piling up and arriving when the playback ends.
        while (SDL_PollEvent(&event) != 0) {
            if (!quitOnly) {
                Translate(event);
            } else if (event.type == SDL_QUIT || event.type == SDL_APP_TERMINATING) {
                _engine.NotifyLifecycle(AppLifecycleEvent::Quit);
            }
        }
    }

private:
    // Gives the window's size both in pixels and in points, which differ on high-density screens.
    // An id that names no window falls back to the window under the mouse. False means that no
    // position can be worked out, and the callers then drop the event.
    static bool DrawableSize(Uint32 windowId, int& width, int& height, int& pointsWide,
                             int& pointsHigh) {
        SDL_Window* window = SDL_GetWindowFromID(windowId);
        if (window == nullptr) {
            window = SDL_GetMouseFocus();
        }
        if (window == nullptr) {
            return false;
        }
        SDL_GetWindowSize(window, &pointsWide, &pointsHigh);
        SDL_GL_GetDrawableSize(window, &width, &height);
        return width > 0 && height > 0;
    }

    void AddMouse(DeviceEvent::Kind kind, Uint32 windowId, int x, int y, int button, bool down) {
        int width = 0, height = 0, pointsWide = 0, pointsHigh = 0;
        if (!DrawableSize(windowId, width, height, pointsWide, pointsHigh)) {
            return;
        }
        DeviceEvent e;
        e.kind = kind;
        e.code = button;
        e.down = down;
        e.position = SdlCoordinates::MouseToScreen(static_cast<float>(x), static_cast<float>(y),
                                                   pointsWide, pointsHigh, width, height);
        _queue.push_back(e);
    }

    void AddFinger(const SDL_TouchFingerEvent& finger, PointerEvent::Phase phase) {
        // Mouse-made touches would count the mouse twice.
        if (finger.touchId == SDL_MOUSE_TOUCHID) {
            return;
        }
        int width = 0, height = 0, pointsWide = 0, pointsHigh = 0;
        if (!DrawableSize(finger.windowID, width, height, pointsWide, pointsHigh)) {
            return;
        }
        DeviceEvent e;
        e.kind = DeviceEvent::Kind::Touch;
        // SDL's own finger id is kept so that later moves and lifts can be matched to it;
        // HandleTouch assigns the small pointer number.
        e.fingerId = static_cast<int64_t>(finger.fingerId);
        e.phase = phase;
        e.position = SdlCoordinates::FingerToScreen(finger.x, finger.y, width, height);
        _queue.push_back(e);
    }

    // SDL numbers the middle button 2 and the right one 3, while MouseButton has them the other
    // way round, so the buttons are mapped by name. The -1 for other buttons keeps them from ever
    // indexing the button table.
    static int ButtonIndex(Uint8 button) {
        switch (button) {
            case SDL_BUTTON_LEFT:
                return static_cast<int>(MouseButton::Left);
            case SDL_BUTTON_RIGHT:
                return static_cast<int>(MouseButton::Right);
            case SDL_BUTTON_MIDDLE:
                return static_cast<int>(MouseButton::Middle);
            default:
                return -1;
        }
    }

    // A desktop window is in the background while minimised or without the keyboard focus.
    void TranslateWindow(const SDL_WindowEvent& window) {
        // Minimising and focus are tracked apart because either one alone puts the window in the
        // background.
        switch (window.event) {
            case SDL_WINDOWEVENT_MINIMIZED:
                _minimised = true;
                break;
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_MAXIMIZED:
                _minimised = false;
                break;
            case SDL_WINDOWEVENT_FOCUS_LOST:
                _unfocused = true;
                break;
            case SDL_WINDOWEVENT_FOCUS_GAINED:
                _unfocused = false;
                break;
            default:
                // Other window events, such as a move or a resize, leave both flags alone and must
                // not send a notice.
                return;
        }
        // Both flags must be clear for the foreground: a window that is minimised and loses focus,
        // then is restored, still reports the background until focus returns. A notice goes out
        // for each event handled above, so the same one can be sent twice running.
        _engine.NotifyLifecycle(_minimised || _unfocused ? AppLifecycleEvent::WillEnterBackground
                                                         : AppLifecycleEvent::DidEnterForeground);
    }

    void Translate(const SDL_Event& event) {
        switch (event.type) {
            case SDL_QUIT:
            case SDL_APP_TERMINATING:
                _engine.NotifyLifecycle(AppLifecycleEvent::Quit);
                break;
            case SDL_APP_WILLENTERBACKGROUND:
                _engine.NotifyLifecycle(AppLifecycleEvent::WillEnterBackground);
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                _engine.NotifyLifecycle(AppLifecycleEvent::DidEnterForeground);
                break;
            case SDL_APP_LOWMEMORY:
                _engine.NotifyLifecycle(AppLifecycleEvent::LowMemory);
                break;
            case SDL_WINDOWEVENT:
                TranslateWindow(event.window);
                break;
            case SDL_MOUSEMOTION:
                // Touch-made mouse events would count the finger twice.
                if (event.motion.which != SDL_TOUCH_MOUSEID) {
                    AddMouse(DeviceEvent::Kind::MouseMove, event.motion.windowID, event.motion.x,
                             event.motion.y, 0, false);
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                const int button = ButtonIndex(event.button.button);
                // The button is tested here because AddMouse stores it unchecked as the event's
                // code.
                if (event.button.which != SDL_TOUCH_MOUSEID && button >= 0) {
                    AddMouse(DeviceEvent::Kind::MouseButton, event.button.windowID, event.button.x,
                             event.button.y, button, event.type == SDL_MOUSEBUTTONDOWN);
                }
                break;
            }
            case SDL_FINGERDOWN:
                AddFinger(event.tfinger, PointerEvent::Phase::Down);
                break;
            case SDL_FINGERMOTION:
                AddFinger(event.tfinger, PointerEvent::Phase::Move);
                break;
            case SDL_FINGERUP:
                AddFinger(event.tfinger, PointerEvent::Phase::Up);
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                // SDL repeats key-down events while a key is held; only the real press is queued,
                // which also keeps repeats out of recordings.
                if (event.key.repeat != 0) {
                    break;
                }
                int key = -1;
                if (event.key.keysym.sym == SDLK_SPACE) {
                    key = static_cast<int>(KeyCode::Space);
                } else if (event.key.keysym.sym == SDLK_F1) {
                    key = static_cast<int>(KeyCode::F1);
                }
                // Keys without a KeyCode leave -1 here and are dropped.
                if (key >= 0) {
                    DeviceEvent e;
                    e.kind = DeviceEvent::Kind::Key;
                    e.code = key;
                    e.down = event.type == SDL_KEYDOWN;
                    _queue.push_back(e);
                }
                break;
            }
            default:
                break;
        }
    }

    Engine& _engine;
    // The owning InputSystem's queue, so pumped events land behind whatever was injected since the
    // last frame.
    std::vector<DeviceEvent>& _queue;
    // Both flags start false: the window counts as being in the foreground until an event says
    // otherwise.
    bool _minimised = false;
    bool _unfocused = false;
};

// SdlSource keeps a reference to _queue, which the class declares before _sdl and so outlives it.
InputSystem::InputSystem(Engine& engine)
    : _sdl(std::make_unique<SdlSource>(engine, _queue)), _engine(engine) {
    engine.AddPhaseStep(PhaseStep::InputDevices, [this] { Step(); });
    _lifecycle = engine.LifecycleObserver().Subscribe([this](const AppLifecycleEvent& event) {
        // The notice takes its place among the device events, for a recording to keep.
        if (event != AppLifecycleEvent::Quit) {
            DeviceEvent e;
            e.kind = DeviceEvent::Kind::Lifecycle;
            e.code = static_cast<int>(event);
            _queue.push_back(e);
        }
        // The releases are queued behind the notice that caused them. Quit needs neither a place
        // in the queue nor releases.
        if (event == AppLifecycleEvent::WillEnterBackground) {
            ReleaseAll();
        }
    });
}

// Ends the subscription while the queue that its callback writes to still exists.
InputSystem::~InputSystem() {
    _lifecycle.Dispose();
}

// Needs a running engine. Code that may run without one should ask through Input, which tests for
// null.
InputSystem& InputSystem::Current() {
    Engine* engine = Engine::Current();
    assert(engine != nullptr && "InputSystem::Current: no engine is running");
    return engine->GetModule<InputSystem>();
}

// Like the other Inject methods, this only queues: the queries do not change until the next Step,
// and a playback discards the event.
void InputSystem::InjectMouseMove(const Vector2& position) {
    DeviceEvent e;
    e.kind = DeviceEvent::Kind::MouseMove;
    e.position = position;
    _queue.push_back(e);
}

void InputSystem::InjectMouseButton(MouseButton button, bool down, const Vector2& position) {
    DeviceEvent e;
    e.kind = DeviceEvent::Kind::MouseButton;
    e.code = Index(button);
    e.down = down;
    e.position = position;
    _queue.push_back(e);
}

// Touches are matched by fingerId alone, so an injected finger with the id of a real one counts as
// the same finger.
void InputSystem::InjectTouch(int64_t fingerId, PointerEvent::Phase phase,
                              const Vector2& position) {
    DeviceEvent e;
    e.kind = DeviceEvent::Kind::Touch;
    e.fingerId = fingerId;
    e.phase = phase;
    e.position = position;
    _queue.push_back(e);
}

void InputSystem::InjectKey(KeyCode key, bool down) {
    DeviceEvent e;
    e.kind = DeviceEvent::Kind::Key;
    e.code = Index(key);
    e.down = down;
    _queue.push_back(e);
}

void InputSystem::Step() {
    for (ButtonState& state : _keys) {
        // Only the marks of a change last one frame; held stays until a release is handled.
        state.down = state.up = false;
    }
    for (ButtonState& state : _mouse) {
        state.down = state.up = false;
    }
    _pointerEvents.clear();
    if (_playback) {
        _queue.clear();  // injected since the last frame: not part of the recording
        _sdl->Pump(true);
        // Must follow the clear above, since the playback's events and the notices it causes go
        // into the same queue. Nothing is recorded on this path.
        TakePlayback();
    } else {
        _sdl->Pump(false);
        // Recording comes after the pump, to include this frame's device events, and before the
        // queue is emptied.
        Record();
    }
    // Handle must not add to _queue: growth could invalidate this iteration.
    for (const DeviceEvent& event : _queue) {
        Handle(event);
    }
    // Emptied here so that whatever arrives before the next Step waits for that frame.
    _queue.clear();
}

void InputSystem::TakePlayback() {
    _played.clear();
    // The source fills a list that was just emptied; leaving it empty means a frame without input.
    _playback(_played);
    for (const InputEvent& event : _played) {
        if (event.kind == InputEvent::Kind::Lifecycle) {
            // Heard back as a notice, which queues its own place and releases.
            _engine.NotifyLifecycle(static_cast<AppLifecycleEvent>(event.code));
        } else {
            DeviceEvent e;
            // Copies the shared InputEvent part only, so release keeps its default of false.
            static_cast<InputEvent&>(e) = event;
            _queue.push_back(e);
        }
    }
}

void InputSystem::Record() const {
    if (!_recorder) {
        return;
    }
    std::vector<InputEvent> events;
    for (const DeviceEvent& event : _queue) {
        if (!event.release) {
            // Only the InputEvent part is stored; the release mark does not reach the recorder.
            events.push_back(event);
        }
    }
    // Called even with an empty list, so that the recorder gets one call for each live frame and
    // can keep the frames apart.
    _recorder(events);
}

void InputSystem::Handle(const DeviceEvent& event) {
    switch (event.kind) {
        case DeviceEvent::Kind::Lifecycle:
            break;  // heard by the engine already
        case DeviceEvent::Kind::Key: {
            // The code indexes the table directly, so a Key event must carry a KeyCode value.
            ButtonState& key = _keys[event.code];
            // Changes are gathered over the whole frame and compared with held before it is
            // overwritten. A press and release within one frame leave down and up both true and
            // held false, so a quick tap is not lost; a second press without a release adds
            // nothing.
            key.down = key.down || (event.down && !key.held);
            key.up = key.up || (!event.down && key.held);
            key.held = event.down;
            break;
        }
        case DeviceEvent::Kind::MouseMove:
            _pointerPosition = event.position;
            // Moves are reported whether or not a button is held, so hovering reaches the UI too.
            _pointerEvents.push_back(
                {PointerEvent::Phase::Move, PointerEvent::MousePointerId, event.position});
            break;
        case DeviceEvent::Kind::MouseButton: {
            ButtonState& button = _mouse[event.code];
            // Taken before held is overwritten. Without it, a button let go after ReleaseAll had
            // already released it would send the UI a second Up.
            const bool changed = button.held != event.down;
            button.down = button.down || (event.down && !button.held);
            button.up = button.up || (!event.down && button.held);
            button.held = event.down;
            _pointerPosition = event.position;
            // Only the left button presses things; the others are for the queries.
            if (event.code == Index(MouseButton::Left) && changed) {
                _pointerEvents.push_back(
                    {event.down ? PointerEvent::Phase::Down : PointerEvent::Phase::Up,
                     PointerEvent::MousePointerId, event.position});
            }
            break;
        }
        case DeviceEvent::Kind::Touch:
            HandleTouch(event);
            break;
    }
}

void InputSystem::HandleTouch(const DeviceEvent& event) {
    auto counted = std::find_if(_touches.begin(), _touches.end(), [&](const CountedTouch& t) {
        return t.fingerId == event.fingerId;
    });
    if (event.phase == PointerEvent::Phase::Down) {
        // A finger already counted cannot go down again, and with multi-touch off a second finger
        // is turned away. Its later moves and lift then find no entry and are ignored as well.
        if (counted != _touches.end() || (!_multiTouchEnabled && !_touches.empty())) {
            return;
        }
        // Chosen before the finger joins the list, because FreePointerId skips the numbers found
        // there.
        const int pointerId = FreePointerId();
        _touches.push_back({event.fingerId, pointerId, event.position});
        // Adding to the vector may have moved its elements, so the iterator is taken again.
        counted = std::prev(_touches.end());
    } else if (counted == _touches.end()) {
        return;  // a finger that never counted
    }
    // Copied out because the erase below invalidates `counted`, while the event is still to be
    // sent.
    const int pointerId = counted->pointerId;
    counted->position = event.position;
    // The first counted finger is the primary pointer.
    if (counted == _touches.begin()) {
        // Fingers stay in the order they went down. When the first lifts, the next becomes
        // primary, but the position changes only with that finger's next event.
        _pointerPosition = event.position;
    }
    if (event.phase == PointerEvent::Phase::Up) {
        _touches.erase(counted);
    }
    _pointerEvents.push_back({event.phase, pointerId, event.position});
}

// Queues ordinary up events, so that Handle updates the state and tells the UI in the usual way.
// Running twice before the queue is handled does no harm: the second release finds the key or
// button no longer held, or the finger no longer counted.
void InputSystem::ReleaseAll() {
    for (std::size_t key = 0; key < _keys.size(); ++key) {
        if (_keys[key].held) {
            DeviceEvent e;
            e.kind = DeviceEvent::Kind::Key;
            e.code = static_cast<int>(key);
            // `down` is left at its default of false, which makes this a release.
            e.release = true;
            _queue.push_back(e);
        }
    }
    for (std::size_t button = 0; button < _mouse.size(); ++button) {
        if (_mouse[button].held) {
            DeviceEvent e;
            e.kind = DeviceEvent::Kind::MouseButton;
            e.code = static_cast<int>(button);
            // No device event supplies a position, so the last known one is used and the pointer
            // stays where it was.
            e.position = _pointerPosition;
            e.release = true;
            _queue.push_back(e);
        }
    }
    // The fingers are only read here; HandleTouch removes each one when its Up is handled.
    for (const CountedTouch& touch : _touches) {
        DeviceEvent e;
        e.kind = DeviceEvent::Kind::Touch;
        e.fingerId = touch.fingerId;
        e.phase = PointerEvent::Phase::Up;
        e.position = touch.position;
        e.release = true;
        _queue.push_back(e);
    }
}

// Tries numbers upwards from 0. With fingers 0, 1 and 2 down, lifting 1 makes the next finger 1
// again, while 0 and 2 keep their numbers.
int InputSystem::FreePointerId() const {
    int id = 0;
    while (std::any_of(_touches.begin(), _touches.end(),
                       [id](const CountedTouch& t) { return t.pointerId == id; })) {
        ++id;
    }
    return id;
}

}  // namespace platform

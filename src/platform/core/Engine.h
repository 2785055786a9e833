#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <typeindex>
#include <utility>
#include <vector>

#include "platform/core/AppLifecycleEvent.h"
#include "platform/core/AppLifecycleNotices.h"
#include "platform/core/EngineModule.h"
#include "platform/core/FramePhase.h"

namespace platform {

class InvokeScheduler;
class RoutineRunner;
class TimerScheduler;
class World;

struct EngineSettings {
    uint32_t seed = 0;  // seeds Random
};

// Owns the scene objects, the schedulers and the subsystems, and runs the frame. One frame:
//
//   1. Time advances; a scene load requested in the previous frame is carried out.
//   2. Start for components that have not started.
//   3. Input phase: platform events become pointer, drag and key events; UI dispatch.
//   4. Physics phase: transforms synced, overlaps found, contact callbacks dispatched.
//   5. Update on enabled components of active objects, in creation order.
//   6. Frame routines resume; one-shot timers and delayed invokes that are due fire.
//   7. Animation phase: animators advance.
//   8. Tween phase: tweens advance, completion callbacks run.
//   9. LateUpdate.
//  10. Render phase: cull, notify visible renderers, draw (headless: cull and notify only).
//  11. Objects destroyed this frame are torn down and freed.
//
// Every callback is isolated: an exception escaping one is logged and the frame goes on.
// One engine is current at a time (the newest); game code reaches it through the static
// facades (GameObject::Create, SceneManager, Time, ...).
class Engine {
public:
    static constexpr float HeadlessDeltaTime = 1.0f / 60.0f;

    explicit Engine(EngineSettings settings = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine* Current();

    // Runs one frame that lasted `unscaledDeltaSeconds`; in the background, one that lasted no
    // time at all.
    void Frame(float unscaledDeltaSeconds);
    // Runs `count` frames of the fixed headless delta.
    void RunFrames(int count, float deltaSeconds = HeadlessDeltaTime);

    // The subsystem of type M, created on first request as M(Engine&).
    template <class M>
    M& GetModule() {
        for (auto& [type, module] : _modules) {
            if (type == std::type_index(typeid(M))) {
                return static_cast<M&>(*module);
            }
        }
        auto module = std::make_unique<M>(*this);
        M& ref = *module;
        _modules.emplace_back(std::type_index(typeid(M)), std::move(module));
        return ref;
    }
    template <class M>
    M* FindModule() {
        for (auto& [type, module] : _modules) {
            if (type == std::type_index(typeid(M))) {
                return static_cast<M*>(module.get());
            }
        }
        return nullptr;
    }

    // Registers the step of a subsystem at its fixed place (see PhaseStep).
    void AddPhaseStep(PhaseStep place, std::function<void()> step);
    // Registers a step at the end of `phase`, after the subsystems' own; such steps run in
    // registration order (tests, tools).
    void AddPhaseStep(FramePhase phase, std::function<void()> step);

    World& GetWorld() { return *_world; }
    TimerScheduler& Timers() { return *_timers; }
    RoutineRunner& Routines() { return *_routines; }

    // Set by the game (or a Quit notice) to end the run loop after the current frame.
    void RequestQuit() { _quitRequested = true; }
    bool QuitRequested() const { return _quitRequested; }

    // The app's lifecycle notices, delivered on the game thread: the input phase hands on the
    // platform's (and the run loop a Ctrl-C or SIGTERM), tests call NotifyLifecycle. Background
    // and foreground alternate: a notice that repeats the current state is dropped, so each
    // move is heard once however many platform events report it. Quit is heard once, then
    // ends the run loop after the current frame; LowMemory is heard every time.
    AppLifecycleNotices& LifecycleObserver() { return _lifecycleNotices; }
    void NotifyLifecycle(AppLifecycleEvent event);
    bool InBackground() const { return _inBackground; }

private:
    void RunPhase(FramePhase phase);

    std::unique_ptr<TimerScheduler> _timers;
    std::unique_ptr<RoutineRunner> _routines;
    std::unique_ptr<InvokeScheduler> _invokes;
    std::vector<std::pair<std::type_index, std::unique_ptr<EngineModule>>> _modules;
    std::unique_ptr<World> _world;
    struct Step {
        FramePhase phase;
        int rank;  // place within the phase; ties keep registration order
        std::function<void()> run;
    };
    void Insert(Step step);

    std::vector<Step> _phaseSteps;  // sorted by phase, then rank
    // Steps registered while a phase runs join after it, so the running list never changes.
    std::vector<Step> _pendingSteps;
    bool _runningPhase = false;
    bool _quitRequested = false;
    AppLifecycleNotices _lifecycleNotices;
    bool _inBackground = false;
    bool _quitNotified = false;
    Engine* _previous = nullptr;
};

}  // namespace platform

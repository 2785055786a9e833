/*
 * Builds the schedulers and the world, makes the schedulers current, and drives each frame through
 * them in a fixed order. Subsystem steps are kept sorted by phase and rank, and RunPhase runs
 * those of one phase between the world's own passes. A new engine takes over from the one before
 * it and its destructor hands the schedulers back, so nested engines must be destroyed newest
 * first.
 */
#include "platform/core/Engine.h"

#include <algorithm>
#include <limits>

#include "platform/core/Component.h"
#include "platform/core/Guard.h"
#include "platform/core/InvokeScheduler.h"
#include "platform/core/Random.h"
#include "platform/core/RoutineRunner.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/core/TimerScheduler.h"
#include "platform/core/World.h"

namespace platform {

namespace {
Engine* g_current = nullptr;
}

Engine::Engine(EngineSettings settings)
    : _timers(std::make_unique<TimerScheduler>()),
      _routines(std::make_unique<RoutineRunner>()),
      _invokes(std::make_unique<InvokeScheduler>()),
      _previous(g_current) {
    g_current = this;
    Time::Reset();
    Random::InitState(settings.seed);
    SceneManager::ClearPendingLoad();
    TimerScheduler::SetCurrent(_timers.get());
    RoutineRunner::SetCurrent(_routines.get());
    InvokeScheduler::SetCurrent(_invokes.get());
    _world = std::make_unique<World>();
    _world->SetOnComponentDeactivated([this](Component& c) { _routines->StopAll(c); });
}

Engine::~Engine() {
    // Objects first (their OnDestroy may still use subsystems), then subsystems, newest first.
    _world.reset();
    // Popped one at a time from the back because clearing a vector does not promise newest-first
    // destruction.
    while (!_modules.empty()) {
        _modules.pop_back();
    }
    _phaseSteps.clear();
    _pendingSteps.clear();
    SceneManager::ClearPendingLoad();
    TimerScheduler::SetCurrent(nullptr);
    RoutineRunner::SetCurrent(nullptr);
    InvokeScheduler::SetCurrent(nullptr);
    g_current = _previous;
    // Without this the outer engine would be current again while the static scheduler pointers
    // stayed null, and its components could start no routines.
    if (_previous != nullptr) {
        TimerScheduler::SetCurrent(&_previous->Timers());
        RoutineRunner::SetCurrent(&_previous->Routines());
        InvokeScheduler::SetCurrent(_previous->_invokes.get());
    }
}

Engine* Engine::Current() {
    return g_current;
}

void Engine::AddPhaseStep(PhaseStep place, std::function<void()> step) {
    Insert({PhaseOf(place), static_cast<int>(place), std::move(step)});
}

void Engine::AddPhaseStep(FramePhase phase, std::function<void()> step) {
    // The largest int ranks above every PhaseStep value, which puts these steps last in their
    // phase.
    Insert({phase, std::numeric_limits<int>::max(), std::move(step)});
}

void Engine::Insert(Step step) {
    if (_runningPhase) {
        _pendingSteps.push_back(std::move(step));
        return;
    }
    // Finds the first step that sorts after the new one, so equal keys keep registration order.
    // With Input steps of ranks 0 and 3 present, InputDevices (rank 1) lands between them.
    const auto after = std::upper_bound(
        _phaseSteps.begin(), _phaseSteps.end(), step, [](const Step& a, const Step& b) {
            return std::pair(a.phase, a.rank) < std::pair(b.phase, b.rank);
        });
    _phaseSteps.insert(after, std::move(step));
}

void Engine::RunPhase(FramePhase phase) {
    // A step may create a subsystem, which registers its own step: that one waits for the next
    // run of its phase.
    _runningPhase = true;
    for (Step& step : _phaseSteps) {
        if (step.phase == phase) {
            RunGuarded([&] { step.run(); });
        }
    }
    // Must be cleared before the loop below, or Insert would push each step back onto the very
    // list being walked.
    _runningPhase = false;
    for (Step& step : _pendingSteps) {
        Insert(std::move(step));
    }
    _pendingSteps.clear();
}

void Engine::Frame(float unscaledDeltaSeconds) {
    // In the background the game stands still: frames go on (the platform's events are still
    // taken, so the return to the foreground is heard) but no time passes, scaled or real, so
    // play time, tweens, timers, routines, animations and music all wait where they were.
    Time::BeginFrame(_inBackground ? 0.0f : unscaledDeltaSeconds);
    // Comes before StartPending so that the components of a newly loaded scene get Start in this
    // same frame, ahead of their first Update.
    SceneManager::ApplyPendingLoad();
    _world->StartPending();
    RunPhase(FramePhase::Input);
    RunPhase(FramePhase::Physics);
    _world->UpdateAll();
    _routines->Step();
    _timers->Advance([](const std::function<void()>& fire) { RunGuarded(fire); });
    _invokes->Step();
    RunPhase(FramePhase::Animation);
    RunPhase(FramePhase::Tween);
    _world->LateUpdateAll();
    RunPhase(FramePhase::Render);
    // Runs last so that an object destroyed earlier in the frame is still valid memory for the
    // phases in between.
    _world->FlushDestroyed();
}

void Engine::NotifyLifecycle(AppLifecycleEvent event) {
    switch (event) {
        case AppLifecycleEvent::WillEnterBackground:
        case AppLifecycleEvent::DidEnterForeground: {
            const bool background = event == AppLifecycleEvent::WillEnterBackground;
            // The first DidEnterForeground with no background before it is dropped too, since the
            // flag starts false.
            if (background == _inBackground) {
                return;
            }
            _inBackground = background;
            break;
        }
        case AppLifecycleEvent::LowMemory:
            break;
        case AppLifecycleEvent::Quit:
            // Kept apart from the quit request: a game that has already called RequestQuit itself
            // still gets its one Quit notice.
            if (_quitNotified) {
                return;
            }
            _quitNotified = true;
            RequestQuit();
            break;
    }
    // The flags are updated first, so a listener that asks InBackground or QuitRequested sees the
    // new state.
    _lifecycleNotices.Notify(event);
}

void Engine::RunFrames(int count, float deltaSeconds) {
    // Tested before each frame: a quit requested during a frame lets that frame finish, and one
    // requested before the call runs none.
    for (int i = 0; i < count && !_quitRequested; ++i) {
        Frame(deltaSeconds);
    }
}

}  // namespace platform

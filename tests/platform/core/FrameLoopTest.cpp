/*
 * Tests the order of work within Engine::Frame, its handling of exceptions and its clock. Steps
 * and components append names to a shared trace, which is compared with the expected order after
 * one or two frames. FrameProbe covers component hooks, a coroutine, a timer and an invoke, while
 * AddPhaseStep places marks in the engine's phases around them.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/LogCapture.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/rx/Timer.h"
#include "support/Recorder.h"
#include "support/SubscriptionScope.h"

namespace {

using platform::Engine;
using platform::FramePhase;
using platform::GameObject;
using testing_support::Trace;

// Records every kind of per-frame work once per frame, so one frame's trace shows the order.
class FrameProbe : public platform::Component {
public:
    explicit FrameProbe(Trace& trace) : _trace(trace) {}

protected:
    void Awake() override {
        _trace.push_back("Awake");
        // The name must be registered before Invoke in Start can find it.
        RegisterInvokable("Ping", [this] { _trace.push_back("Invoke"); });
    }
    void Start() override {
        _trace.push_back("Start");
        StartCoroutine(Run());
        // Timer and invoke are started in the first frame with a delay of one frame, so both come
        // due in the second.
        platform::Timer(1.0f / 60.0f).Subscribe(*this, [this](const platform::Unit&) {
            _trace.push_back("Timer");
        });
        Invoke("Ping", 1.0f / 60.0f);
    }
    void Update() override { _trace.push_back("Update"); }
    void LateUpdate() override {
        _trace.push_back("LateUpdate");
        // Asking for destruction in the second LateUpdate puts OnDisable and OnDestroy at the end
        // of that frame's trace, after Render.
        if (++_lateUpdates == 2) {
            platform::Destroy(&gameObject());
        }
    }
    void OnDisable() override { _trace.push_back("OnDisable"); }
    void OnDestroy() override { _trace.push_back("OnDestroy"); }

private:
    platform::Routine Run() {
        // Suspends until the next frame, so "Routine" is absent from the first trace and follows
        // Update in the second.
        co_await platform::NextFrame();
        _trace.push_back("Routine");
    }
    Trace& _trace;
    int _lateUpdates = 0;
};

TEST(FrameLoop, RunsEveryStepOfAFrameInTheDocumentedOrder) {
    Trace trace;  // outlives the engine, whose teardown still reports
    Engine engine;
    // Added in a different order from the one they run in, so the trace shows that the phase
    // decides.
    for (auto [phase, name] : {std::pair{FramePhase::Render, "Render"},
                               {FramePhase::Tween, "Tween"},
                               {FramePhase::Input, "Input"},
                               {FramePhase::Animation, "Animation"},
                               {FramePhase::Physics, "Physics"}}) {
        engine.AddPhaseStep(phase, [&trace, name = std::string(name)] { trace.push_back(name); });
    }
    platform::SceneManager::RegisterScene("FrameOrder", [&trace](platform::Scene&) {
        trace.push_back("Load");
        GameObject::Create("Probe")->AddComponent<FrameProbe>(trace);
    });
    platform::SceneManager::LoadScene("FrameOrder");

    engine.Frame(1.0f / 60.0f);
    EXPECT_EQ(trace, (Trace{"Load", "Awake", "Start", "Input", "Physics", "Update", "Animation",
                            "Tween", "LateUpdate", "Render"}));
    trace.clear();
    engine.Frame(1.0f / 60.0f);
    // Load, Awake and Start do not repeat. Routine, timer and invoke run between Update and
    // Animation, in that order.
    EXPECT_EQ(trace, (Trace{"Input", "Physics", "Update", "Routine", "Timer", "Invoke", "Animation",
                            "Tween", "LateUpdate", "Render", "OnDisable", "OnDestroy"}));
}

// Within a phase, subsystems run at their listed place whatever order they were created in; a
// step registered while its phase runs first runs in the next frame.
TEST(FrameLoop, StepsWithinAPhaseRunAtTheirFixedPlaceNotInCreationOrder) {
    Trace trace;
    Engine engine;
    using platform::PhaseStep;
    // Registered first and by phase alone, yet it runs after the devices, UI events and SDK
    // places.
    engine.AddPhaseStep(FramePhase::Input, [&] { trace.push_back("extra"); });
    for (auto [place, name] : {std::pair{PhaseStep::UiLayout, "UiLayout"},
                               {PhaseStep::SdkCallbacks, "Sdk"},
                               {PhaseStep::RenderWorld, "RenderWorld"},
                               {PhaseStep::UiEvents, "UiEvents"},
                               {PhaseStep::AudioClock, "Audio"}}) {
        engine.AddPhaseStep(place, [&trace, name = std::string(name)] { trace.push_back(name); });
    }
    // Without this flag another "late" step would be added in every frame.
    bool added = false;
    engine.AddPhaseStep(PhaseStep::InputDevices, [&] {
        trace.push_back("Devices");
        if (!added) {
            added = true;
            // The audio place has already run when the devices step adds this, so "late" first
            // appears in the next frame, behind the older "Audio" step at the same place.
            engine.AddPhaseStep(PhaseStep::AudioClock, [&] { trace.push_back("late"); });
        }
    });

    engine.Frame(1.0f / 60.0f);
    EXPECT_EQ(trace,
              (Trace{"Audio", "Devices", "UiEvents", "Sdk", "extra", "RenderWorld", "UiLayout"}));
    trace.clear();
    engine.Frame(1.0f / 60.0f);
    EXPECT_EQ(trace, (Trace{"Audio", "late", "Devices", "UiEvents", "Sdk", "extra", "RenderWorld",
                            "UiLayout"}));
}

class Thrower : public platform::Component {
protected:
    void Update() override { throw std::runtime_error("wheel fell off"); }
};

// The failing object sits between two recorders, so calls reaching B show that the loop went on
// past the exception.
TEST(FrameLoop, AComponentThatThrowsIsLoggedAndTheOthersStillRun) {
    Trace trace;
    Engine engine;
    platform::LogCapture log;
    GameObject::Create("Before")->AddComponent<testing_support::Recorder>(trace, "A");
    GameObject::Create("Bad")->AddComponent<Thrower>();
    GameObject::Create("After")->AddComponent<testing_support::Recorder>(trace, "B");
    engine.AddPhaseStep(FramePhase::Tween, [] { throw std::logic_error("bad step"); });

    engine.RunFrames(2);

    const auto errors = log.Texts(platform::LogLevel::Error);
    // Two frames with two failures each. Neither the component nor the step is removed after
    // throwing.
    ASSERT_EQ(errors.size(), 4u);
    // Update comes before the Tween phase, so the component's error is logged first. The text is
    // the exception's type followed by its message.
    EXPECT_EQ(errors[0], "std::runtime_error: wheel fell off");
    EXPECT_EQ(errors[1], "std::logic_error: bad step");
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "B.Update"), 2);
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "B.LateUpdate"), 2);
}

TEST(FrameLoop, TimeAdvancesByTheClampedDelta) {
    Engine engine;
    engine.RunFrames(3);
    EXPECT_EQ(platform::Time::FrameCount(), 3);
    EXPECT_NEAR(platform::Time::TimeSinceStart(), 3.0 / 60.0, 1e-6);
    // The clamp applies to the delta handed in, before the next frame's time scale comes into
    // play.
    engine.Frame(5.0f);  // a stall counts as a third of a second at most
    EXPECT_FLOAT_EQ(platform::Time::DeltaTime(), platform::Time::MaximumDeltaTime);
    platform::Time::SetTimeScale(0.5f);
    // 0.1 s is below the clamp, so the scaled delta is 0.1 * 0.5 = 0.05 and the unscaled one stays
    // 0.1.
    engine.Frame(0.1f);
    EXPECT_FLOAT_EQ(platform::Time::DeltaTime(), 0.05f);
    EXPECT_FLOAT_EQ(platform::Time::UnscaledDeltaTime(), 0.1f);
}

}  // namespace

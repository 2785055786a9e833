/*
 * Tests delayed calls: Invoke, which runs an operation a component registered by name, and Timer,
 * which notifies a subscriber. Both are driven by running frames of 1/60 s and counting calls. The
 * tests pin down the frame in which a call comes due, and that cancelling, disposing or destroying
 * the component prevents it.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/LogCapture.h"
#include "platform/core/Ref.h"
#include "platform/core/Time.h"
#include "platform/rx/Timer.h"
#include "support/SubscriptionScope.h"

namespace {

using platform::Engine;
using platform::GameObject;

class Bell : public platform::Component {
public:
    int rings = 0;

protected:
    void Awake() override {
        // Invoke finds operations by this string, so an unregistered name only produces a warning.
        RegisterInvokable("Ring", [this] { ++rings; });
    }
};

TEST(Invoke, CallsARegisteredOperationAfterItsDelay) {
    Engine engine;
    auto* bell = GameObject::Create("Bell")->AddComponent<Bell>();
    engine.RunFrames(1);
    bell->Invoke("Ring", 0.5f);
    EXPECT_TRUE(bell->IsInvoking("Ring"));
    // 0.5 s is 30 frames: the bell is silent after 29 and rings in the next one.
    engine.RunFrames(29);
    EXPECT_EQ(bell->rings, 0);
    engine.RunFrames(1);
    EXPECT_EQ(bell->rings, 1);
    EXPECT_FALSE(bell->IsInvoking("Ring"));
}

TEST(Invoke, AnUnknownNameWarnsAndRunsNothing) {
    Engine engine;
    platform::LogCapture log;
    auto* bell = GameObject::Create("Bell")->AddComponent<Bell>();
    bell->Invoke("Chime", 0.0f);
    engine.RunFrames(1);
    // The warning names the component's class as well as the operation.
    EXPECT_EQ(
        log.Texts(platform::LogLevel::Warning),
        (std::vector<std::string>{"Trying to Invoke method: Bell.Chime couldn't be called."}));
    EXPECT_EQ(bell->rings, 0);
}

TEST(Invoke, CancelledOrDestroyedInvokesDoNotFire) {
    Engine engine;
    auto* bell = GameObject::Create("Bell")->AddComponent<Bell>();
    bell->Invoke("Ring", 0.1f);
    bell->CancelInvoke("Ring");
    // 0.1 s is 6 frames, so 10 frames go well past the time it would have rung.
    engine.RunFrames(10);
    EXPECT_EQ(bell->rings, 0);
    // A due invoke of a freed component is dropped (AddressSanitizer checks it is not touched).
    bell->Invoke("Ring", 0.1f);
    // A Ref turns false once its object is gone, so it can be tested where the raw pointer must
    // not be used.
    const platform::Ref<Bell> ref(bell);
    platform::Destroy(&bell->gameObject());
    engine.RunFrames(10);
    EXPECT_FALSE(ref);
}

TEST(Timer, FiresOnceAfterItsTimeAndIsTiedToNothing) {
    testing_support::SubscriptionScope subs;
    Engine engine;
    engine.RunFrames(1);
    int fired = 0;
    platform::Timer(1.0f).Subscribe(subs, [&](const platform::Unit&) { ++fired; });
    engine.RunFrames(59);
    EXPECT_EQ(fired, 0);
    engine.RunFrames(1);
    EXPECT_EQ(fired, 1);
    engine.RunFrames(120);
    EXPECT_EQ(fired, 1);
    // A fired timer leaves the queue and does not linger as a finished entry.
    EXPECT_EQ(engine.Timers().PendingCount(), 0u);
}

TEST(Timer, DisposedBeforeItFiresStaysSilentAndScaledTimeCounts) {
    testing_support::SubscriptionScope subs;
    Engine engine;
    int fired = 0;
    // Disposed at once, so its count must stay 0 through all the frames below.
    platform::Timer(0.5f).Subscribe([&](const platform::Unit&) { ++fired; }).Dispose();
    platform::Time::SetTimeScale(0.5f);
    int slow = 0;
    platform::Timer(0.5f).Subscribe(subs, [&](const platform::Unit&) { ++slow; });
    int real = 0;
    platform::Timer(0.5f, true).Subscribe(subs, [&](const platform::Unit&) { ++real; });
    // 31 frames are about 0.517 s of real time but 0.258 s at half speed, so only the unscaled
    // timer fires.
    engine.RunFrames(31);
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(real, 1);
    EXPECT_EQ(slow, 0);
    // After 61 frames the scaled clock reads about 0.508 s, just past the delay.
    engine.RunFrames(30);
    EXPECT_EQ(slow, 1);
}

TEST(Timer, ATimerStartedByAFiringTimerWaitsForTheNextFrame) {
    Engine engine;
    std::vector<int64_t> frames;
    testing_support::SubscriptionScope subs;
    platform::Timer(0.0f).Subscribe(subs, [&](const platform::Unit&) {
        frames.push_back(platform::Time::FrameCount());
        // With zero delay it would fire in the same frame if new timers joined the running pass,
        // and a timer that restarts itself would never let the frame end.
        platform::Timer(0.0f).Subscribe(
            subs, [&](const platform::Unit&) { frames.push_back(platform::Time::FrameCount()); });
    });
    engine.RunFrames(3);
    EXPECT_EQ(frames, (std::vector<int64_t>{1, 2}));
}

}  // namespace

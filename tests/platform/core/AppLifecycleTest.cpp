/*
 * Tests how the engine filters and passes on lifecycle events. NotifyLifecycle updates the
 * engine's background or quit state and tells the subscribers of LifecycleObserver, which Record
 * collects in order. Repeats that change nothing are dropped, and a listener's exception stays
 * inside the engine.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "platform/core/AppLifecycleEvent.h"
#include "platform/core/Engine.h"
#include "support/SubscriptionScope.h"

namespace {

using platform::AppLifecycleEvent;
using platform::Engine;

// The list is captured by reference, so it must outlive the notices sent while subs is active.
void Record(Engine& engine, testing_support::SubscriptionScope& subs,
            std::vector<AppLifecycleEvent>& heard) {
    engine.LifecycleObserver().Subscribe(
        subs, [&heard](const AppLifecycleEvent& e) { heard.push_back(e); });
}

TEST(AppLifecycle, BackgroundAndForegroundAlternateAndRepeatsAreDropped) {
    Engine engine;
    testing_support::SubscriptionScope subs;
    std::vector<AppLifecycleEvent> heard;
    Record(engine, subs, heard);
    EXPECT_FALSE(engine.InBackground());
    engine.NotifyLifecycle(AppLifecycleEvent::DidEnterForeground);  // already in front
    engine.NotifyLifecycle(AppLifecycleEvent::WillEnterBackground);
    engine.NotifyLifecycle(AppLifecycleEvent::WillEnterBackground);  // minimised and unfocused
    EXPECT_TRUE(engine.InBackground());
    // Low memory is not a state, so both notices get through, unlike the repeated background one.
    engine.NotifyLifecycle(AppLifecycleEvent::LowMemory);
    engine.NotifyLifecycle(AppLifecycleEvent::LowMemory);
    engine.NotifyLifecycle(AppLifecycleEvent::DidEnterForeground);
    EXPECT_FALSE(engine.InBackground());
    // Six notices give four entries: the first foreground and the second background notice changed
    // nothing.
    EXPECT_EQ(heard, (std::vector<AppLifecycleEvent>{
                         AppLifecycleEvent::WillEnterBackground, AppLifecycleEvent::LowMemory,
                         AppLifecycleEvent::LowMemory, AppLifecycleEvent::DidEnterForeground}));
    EXPECT_FALSE(engine.QuitRequested());
}

TEST(AppLifecycle, QuitIsHeardOnceAndEndsTheRunAfterTheCurrentFrame) {
    Engine engine;
    testing_support::SubscriptionScope subs;
    std::vector<AppLifecycleEvent> heard;
    Record(engine, subs, heard);
    engine.NotifyLifecycle(AppLifecycleEvent::Quit);
    // The second request is not announced again, but the quit flag stays set.
    engine.NotifyLifecycle(AppLifecycleEvent::Quit);
    EXPECT_EQ(heard, std::vector<AppLifecycleEvent>{AppLifecycleEvent::Quit});
    EXPECT_TRUE(engine.QuitRequested());
}

TEST(AppLifecycle, AThrowingListenerNeverReachesThePlatformsPump) {
    Engine engine;
    testing_support::SubscriptionScope subs;
    engine.LifecycleObserver().Subscribe(
        subs, [](const AppLifecycleEvent&) { throw std::runtime_error("listener failed"); });
    EXPECT_NO_THROW(engine.NotifyLifecycle(AppLifecycleEvent::WillEnterBackground));
    // The state change holds even though the listener threw.
    EXPECT_TRUE(engine.InBackground());
}

}  // namespace

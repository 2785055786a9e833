/*
 * Pushes values through subjects and reactive properties and compares what the subscribers heard,
 * in order, with a literal list. Subscriptions are held in one of two ways: as a returned handle
 * when the test disposes it by hand, or in a SubscriptionScope passed to Subscribe. The cases
 * centre on what may happen in the middle of a delivery, namely disposing, subscribing, pushing
 * again and throwing. CompositeSubscription is checked with plain counters, without a subject.
 */
#include <gtest/gtest.h>

#include <optional>

#include <stdexcept>

#include "platform/core/CompositeSubscription.h"
#include "platform/core/LogCapture.h"
#include "platform/rx/ReactiveProperty.h"
#include "platform/rx/Subject.h"
#include "support/SubscriptionScope.h"

namespace {

using platform::CompositeSubscription;
using platform::Subject;
using platform::Subscription;

TEST(Subject, DeliversInSubscriptionOrderUntilDisposed) {
    testing_support::SubscriptionScope subs;
    Subject<int> subject;
    std::vector<std::string> heard;
    Subscription a = subject.Subscribe([&](int v) { heard.push_back("a" + std::to_string(v)); });
    subject.Subscribe(subs, [&](int v) { heard.push_back("b" + std::to_string(v)); });
    subject.OnNext(1);
    a.Dispose();
    // The second Dispose must change nothing: b still hears 2 and the observer count stays at 1.
    a.Dispose();
    subject.OnNext(2);
    EXPECT_EQ(heard, (std::vector<std::string>{"a1", "b1", "b2"}));
    EXPECT_EQ(subject.ObserverCount(), 1u);
}

TEST(Subject, ChangesDuringADeliveryAreSafe) {
    testing_support::SubscriptionScope subs;
    Subject<int> subject;
    std::vector<std::string> heard;
    // Both handles are declared before the lambda because it captures them by reference and they
    // are assigned only afterwards. They are filled in by the time OnNext runs it.
    Subscription self;
    Subscription victim;
    self = subject.Subscribe([&](int v) {
        heard.push_back("self" + std::to_string(v));
        self.Dispose();    // itself
        victim.Dispose();  // one later in the list
        subject.Subscribe(subs, [&](int w) { heard.push_back("new" + std::to_string(w)); });
    });
    victim = subject.Subscribe([&](int v) { heard.push_back("victim" + std::to_string(v)); });
    subject.Subscribe(subs, [&](int v) { heard.push_back("last" + std::to_string(v)); });

    // The first observer removes itself and victim and adds "new" while 1 is going out, so only
    // "last" still hears 1. On 2 the added observer is live and comes after "last".
    subject.OnNext(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"self1", "last1"}))
        << "a subscriber added during a delivery does not receive it";
    heard.clear();
    subject.OnNext(2);
    EXPECT_EQ(heard, (std::vector<std::string>{"last2", "new2"}));
}

TEST(Subject, ADisposedSubscriptionOutlivingItsSubjectIsHarmless) {
    Subscription subscription;
    {
        Subject<int> subject;
        subscription = subject.Subscribe([](int) {});
    }
    // The subject was destroyed at the end of the block above, so Dispose has to cope without it.
    subscription.Dispose();
    EXPECT_TRUE(subscription.IsDisposed());
}

TEST(Subject, ReentrantPushesNestInOrder) {
    testing_support::SubscriptionScope subs;
    Subject<int> subject;
    std::vector<int> heard;
    subject.Subscribe(subs, [&](int v) {
        heard.push_back(v);
        if (v == 1) {
            // The inner push runs to its end before the outer one goes on: the first observer
            // hears 1 and then 2, the second hears 2 (20), and only then does the second get the
            // outer 1 (10).
            subject.OnNext(2);
        }
    });
    subject.Subscribe(subs, [&](int v) { heard.push_back(10 * v); });
    subject.OnNext(1);
    EXPECT_EQ(heard, (std::vector<int>{1, 2, 20, 10}));
}

TEST(Subject, AThrowingSubscriberIsLoggedAndTheOthersStillHearEveryValue) {
    testing_support::SubscriptionScope subs;
    platform::LogCapture log;
    Subject<int> subject;
    std::vector<std::string> heard;
    subject.Subscribe(subs, [&](int v) { heard.push_back("a" + std::to_string(v)); });
    subject.Subscribe(subs, [&](int v) {
        heard.push_back("thrower" + std::to_string(v));
        if (v == 1) {
            throw std::logic_error("view failed");
        }
        throw 42;  // not even an exception type
    });
    subject.Subscribe(subs, [&](int v) { heard.push_back("c" + std::to_string(v)); });
    // Value 1 throws a logic_error and value 2 throws an int. Neither stops "c" from hearing the
    // value or removes the thrower, and each leaves one error in the log.
    subject.OnNext(1);
    subject.OnNext(2);
    EXPECT_EQ(heard, (std::vector<std::string>{"a1", "thrower1", "c1", "a2", "thrower2", "c2"}));
    EXPECT_EQ(log.Texts(platform::LogLevel::Error),
              (std::vector<std::string>{"std::logic_error: view failed",
                                        "std::runtime_error: an exception of unknown type"}));

    platform::IntReactiveProperty coins(5);
    // The property sends its current value from inside Subscribe, so this observer throws during
    // the call itself. The rest of the test runs only if that exception does not reach the caller.
    coins.Subscribe(subs, [](int v) {
        if (v == 5) {
            throw std::runtime_error("first value");
        }
    });
    std::vector<int> later;
    coins.Subscribe(subs, [&](int v) { later.push_back(v); });
    coins.SetValue(6);
    EXPECT_EQ(later, (std::vector<int>{5, 6}));
    EXPECT_TRUE(log.Contains("first value"));
}

TEST(ReactiveProperty, EmitsTheCurrentValueOnSubscriptionThenEachChange) {
    testing_support::SubscriptionScope subs;
    platform::IntReactiveProperty coins(5);
    std::vector<int> heard;
    Subscription s = coins.Subscribe([&](int v) { heard.push_back(v); });
    coins.SetValue(5);  // unchanged: silent
    coins.SetValue(7);
    s.Dispose();
    coins.SetValue(9);
    EXPECT_EQ(heard, (std::vector<int>{5, 7}));
    EXPECT_EQ(coins.Value(), 9);

    platform::BoolReactiveProperty flag;
    // The optional starts empty, which tells "never called" apart from "called with false".
    std::optional<bool> last;
    flag.Subscribe(subs, [&](bool v) { last = v; });
    EXPECT_EQ(last, false);
}

TEST(CompositeSubscription, DisposesAllAndAnythingAddedAfterwards) {
    CompositeSubscription bag;
    int ended = 0;
    bag.Add(Subscription([&] { ++ended; }));
    bag.Add(Subscription([&] { ++ended; }));
    bag.Dispose();
    EXPECT_EQ(ended, 2);
    // The bag is already disposed, so the new subscription is ended on being added, taking the
    // count from 2 to 3.
    bag.Add(Subscription([&] { ++ended; }));
    EXPECT_EQ(ended, 3);
}

}  // namespace

namespace {

TEST(Subject, DisposingReleasesWhatTheObserverCapturedAndKeepsTheOthersInOrder) {
    platform::Subject<int> subject;
    auto resource = std::make_shared<int>(0);
    std::vector<platform::Subscription> subscriptions;
    std::vector<int> heard;
    for (int i = 0; i < 10; ++i) {
        subscriptions.push_back(
            subject.Subscribe([resource, &heard, i](int) { heard.push_back(i); }));
    }
    // One reference is the local variable and ten are the copies captured by the observers.
    // Disposing the five even ones must free their captures at once, without waiting for a
    // delivery, which leaves 1 + 5 = 6.
    EXPECT_EQ(resource.use_count(), 11);
    for (int i = 0; i < 10; i += 2) {
        subscriptions[static_cast<std::size_t>(i)].Dispose();
    }
    EXPECT_EQ(resource.use_count(), 6);
    subject.OnNext(0);
    EXPECT_EQ(heard, (std::vector<int>{1, 3, 5, 7, 9}));
}

}  // namespace

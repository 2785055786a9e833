/*
 * Checks that AppLifecycleNotices skips a listener disposed while a notice is being delivered, and
 * that subscriptions end by Dispose or with their owning scope.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/core/AppLifecycleNotices.h"
#include "support/SubscriptionScope.h"

namespace {

using platform::AppLifecycleEvent;
using platform::AppLifecycleNotices;
using platform::Subscription;

TEST(AppLifecycleNotices, ListenersDisposedDuringANoticeMissItAndOwnersEndTheirs) {
    AppLifecycleNotices notices;
    std::vector<std::string> heard;
    Subscription second;
    // Optional, so that reset() can end the scope in mid-test.
    std::optional<testing_support::SubscriptionScope> owner{std::in_place};
    const Subscription first = notices.Subscribe([&](const AppLifecycleEvent&) {
        heard.push_back("first");
        // Runs before the second listener's turn, which is why "second" is missing below.
        second.Dispose();
    });
    second = notices.Subscribe([&](const AppLifecycleEvent&) { heard.push_back("second"); });
    notices.Subscribe(*owner, [&](const AppLifecycleEvent&) { heard.push_back("owned"); });

    notices.Notify(AppLifecycleEvent::LowMemory);
    EXPECT_EQ(heard, (std::vector<std::string>{"first", "owned"}));

    owner.reset();
    // Dispose is called on a copy because first is const; the copy ends the same subscription.
    Subscription(first).Dispose();
    heard.clear();
    notices.Notify(AppLifecycleEvent::LowMemory);
    EXPECT_TRUE(heard.empty());
}

}  // namespace

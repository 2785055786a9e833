#include "platform/sdk/AnalyticsSdk.h"

#include <gtest/gtest.h>

#include <string>

#include <fmt/format.h>

#include "platform/core/Engine.h"
#include "platform/core/LogCapture.h"
#include "platform/files/ScopedDataDirectory.h"
#include "platform/files/SpecialFiles.h"

namespace {

using platform::AnalyticsSdk;

class AnalyticsSdkTest : public ::testing::Test {
protected:
    AnalyticsSdk& Sdk() { return engine.GetModule<AnalyticsSdk>(); }
    std::string Queue() const { return data.File(AnalyticsSdk::QueueFileName); }

    testing_support::ScopedDataDirectory data;
    platform::Engine engine;
};

// Hundreds of levels later the memory and the queue file hold no more than their settings:
// the newest events, the oldest dropped.
TEST_F(AnalyticsSdkTest, KeepsOnlyTheNewestEventsInMemoryAndInTheQueueFile) {
    Sdk().Configure({.queueFileBytes = 2048, .eventsKept = 8});
    Sdk().Initialize();
    for (int level = 1; level <= 300; ++level) {
        Sdk().AddDesignEvent(fmt::format("Start:Loop_0:Level_{0}", level));
        ASSERT_LE(Sdk().Events().size(), 8u);
    }
    EXPECT_EQ(Sdk().Events().front().eventId, "Start:Loop_0:Level_293");
    EXPECT_EQ(Sdk().Events().back().eventId, "Start:Loop_0:Level_300");
    const std::string queue = testing_support::ReadFile(Queue());
    EXPECT_LE(queue.size(), 2048u);
    EXPECT_TRUE(queue.ends_with("{\"kind\":\"design\",\"eventId\":\"Start:Loop_0:Level_300\"}\n"));
    EXPECT_TRUE(queue.starts_with("{\"kind\":\"design\"")) << "whole lines only";
}

// A named pipe in the queue's place would hold the game at a level's start for ever (and a
// stop signal with it): the events stay in memory, with one warning that says why.
TEST_F(AnalyticsSdkTest, APipeInTheQueuesPlaceNeverHoldsTheGameUp) {
    if (!testing_support::MakeNamedPipe(Queue())) {
        GTEST_SKIP() << "no named pipes here";
    }
    platform::LogCapture log;
    Sdk().Initialize();
    Sdk().AddProgressionEvent(platform::ProgressionStatus::Start, "Loop_0", "Level_1");
    Sdk().AddDesignEvent("Start:Loop_0:Level_1");
    EXPECT_EQ(Sdk().Events().size(), 2u);
    EXPECT_EQ(
        log.Texts(platform::LogLevel::Warning),
        std::vector<std::string>{"Analytics events are not queued for sending: cannot "
                                 "write \"" +
                                 Queue() + "\": it is a named pipe (FIFO), not a regular file"});
}

}  // namespace

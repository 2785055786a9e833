/*
 * Feeds the pacer made-up instants and checks when it says the next frame is due and how many
 * seconds it reports since the previous one.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "platform/render/FramePacer.h"

namespace {

using platform::FramePacer;
using namespace std::chrono_literals;

const FramePacer::Clock::time_point Start{};  // a fixed instant: the pacer reads no clock

TEST(RenderFramePacer, KeepsTheBeatWhenFramesWakeALittleLate) {
    FramePacer pacer(Start);
    EXPECT_EQ(pacer.NextFrameTime(), Start) << "the first frame is due at once";
    pacer.BeginFrame(Start, 50);  // 20 ms frames
    EXPECT_EQ(pacer.NextFrameTime(), Start + 20ms);
    // Woken 3 ms late: the next beat still falls on 40 ms, not 43.
    EXPECT_NEAR(pacer.BeginFrame(Start + 23ms, 50), 0.023f, 1e-6f);
    EXPECT_EQ(pacer.NextFrameTime(), Start + 40ms);
}

TEST(RenderFramePacer, StartsANewBeatAfterAStallInsteadOfRushing) {
    FramePacer pacer(Start);
    pacer.BeginFrame(Start, 50);
    // The beat restarts from the actual wake-up, 500 + 20 = 520 ms; keeping the old one would
    // leave many overdue frames to run back to back.
    EXPECT_NEAR(pacer.BeginFrame(Start + 500ms, 50), 0.5f, 1e-6f);
    EXPECT_EQ(pacer.NextFrameTime(), Start + 520ms);
}

TEST(RenderFramePacer, AnUnsetRateMeansSixtyFramesASecond) {
    FramePacer pacer(Start);
    // A rate of -1 stands for unset here.
    pacer.BeginFrame(Start, -1);
    const auto length = pacer.NextFrameTime() - Start;
    EXPECT_NEAR(std::chrono::duration<double>(length).count(), 1.0 / 60.0, 1e-9);
}

}  // namespace

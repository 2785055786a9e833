#include <gtest/gtest.h>

#include <string>

#include "platform/files/TemporaryDirectory.h"
#include "support/RunningGame.h"

namespace {

// An offscreen run of the level select that draws `frames` frames, started at once, in a data
// directory of its own so that runs can go side by side.
struct OffscreenRun {
    explicit OffscreenRun(int frames)
        : game({"--scene", "LevelSelect", "--frames", std::to_string(frames), "--screenshot",
                data.File("shot.png"), "--data-dir", data.Path().string()}) {}

    // Waits for the end of the run: the most memory it held at once, in KiB.
    long PeakKilobytes() {
        EXPECT_EQ(game.Wait(), 0) << game.Output();
        return game.PeakResidentKilobytes();
    }

    testing_support::TemporaryDirectory data;
    testing_support::RunningGame game;
};

// A fixed-step run draws as fast as it can; the frames must not queue up in the software
// renderer. Unbounded, eight times the frames took several times the memory. The two runs are
// independent processes, so they run at the same time.
TEST(OffscreenMemory, ALongOffscreenRunNeedsNoMoreMemoryThanAShortOne) {
    OffscreenRun shortRun(300);
    OffscreenRun longRun(2400);
    const long shortPeak = shortRun.PeakKilobytes();
    const long longPeak = longRun.PeakKilobytes();
    ASSERT_GT(shortPeak, 0);
    EXPECT_LT(longPeak, shortPeak + shortPeak / 4)
        << shortPeak << " KiB, then " << longPeak << " KiB";
}

}  // namespace

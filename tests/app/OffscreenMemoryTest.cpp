#include <gtest/gtest.h>

#include <string>

#include "platform/files/ScopedDataDirectory.h"
#include "support/RunningGame.h"

namespace {

// The peak memory of an offscreen run of the level select that draws `frames` frames.
long OffscreenPeakKilobytes(int frames) {
    testing_support::ScopedDataDirectory data;
    testing_support::RunningGame game({"--scene", "LevelSelect", "--frames", std::to_string(frames),
                                       "--screenshot", data.File("shot.png"), "--data-dir",
                                       data.Path()});
    EXPECT_EQ(game.Wait(), 0) << game.Output();
    return game.PeakResidentKilobytes();
}

// A fixed-step run draws as fast as it can; the frames must not queue up in the software
// renderer. Unbounded, eight times the frames took several times the memory.
TEST(OffscreenMemory, ALongOffscreenRunNeedsNoMoreMemoryThanAShortOne) {
    const long shortRun = OffscreenPeakKilobytes(300);
    const long longRun = OffscreenPeakKilobytes(2400);
    ASSERT_GT(shortRun, 0);
    EXPECT_LT(longRun, shortRun + shortRun / 4) << shortRun << " KiB, then " << longRun << " KiB";
}

}  // namespace

// The game binary's rendering modes, run as a separate process.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "platform/files/TemporaryDirectory.h"
#include "support/GameProcess.h"
#include "support/PngImage.h"

namespace {

// Each run on a data directory of its own: a game holds its directory while it runs, so runs
// of these tests side by side on the user's one would turn each other away.
int RunGame(const std::string& arguments) {
    const testing_support::TemporaryDirectory data;
    return testing_support::RunGame(arguments + " --data-dir " + data.Path().string()).status;
}

TEST(RenderApp, ScreenshotWritesThePortraitFrameAsAPng) {
    const std::string path = ::testing::TempDir() + "render_app_screenshot.png";
    std::remove(path.c_str());
    ASSERT_EQ(RunGame("--screenshot " + path + " --frames 3"), 0);
    const testing_support::PngImage png = testing_support::LoadPng(path);
    ASSERT_FALSE(png.rgba.empty()) << "a PNG at " << path;
    EXPECT_EQ(png.width, 540);
    EXPECT_EQ(png.height, 960);
    std::remove(path.c_str());
}

TEST(RenderApp, AScreenshotNeedsAFrameAndExcludesHeadless) {
    const std::string path = ::testing::TempDir() + "render_app_none.png";
    EXPECT_EQ(RunGame("--screenshot " + path + " --frames 0"), 1) << "nothing drawn to write";
    EXPECT_EQ(RunGame("--headless --screenshot " + path), 2) << "a usage error";
    EXPECT_EQ(RunGame("--screenshot"), 2);
}

}  // namespace

// The game binary's rendering modes, run as a separate process.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "support/GameProcess.h"
#include "support/PngImage.h"

namespace {

int RunGame(const std::string& arguments) {
    return testing_support::RunGame(arguments).status;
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

// The game binary's rendering modes, run as a separate process.

#include <gtest/gtest.h>

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#include <stb/stb_image.h>

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

int RunGame(const std::string& arguments) {
    const std::string command = std::string(STORMRUNNER_BINARY) + " " + arguments + " 2>/dev/null";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(RenderApp, ScreenshotWritesThePortraitFrameAsAPng) {
    const std::string path = ::testing::TempDir() + "render_app_screenshot.png";
    std::remove(path.c_str());
    ASSERT_EQ(RunGame("--screenshot " + path + " --frames 3"), 0);
    int width = 0;
    int height = 0;
    int channels = 0;
    ASSERT_EQ(stbi_info(path.c_str(), &width, &height, &channels), 1) << "a PNG at " << path;
    EXPECT_EQ(width, 540);
    EXPECT_EQ(height, 960);
    std::remove(path.c_str());
}

TEST(RenderApp, AScreenshotNeedsAFrameAndExcludesHeadless) {
    const std::string path = ::testing::TempDir() + "render_app_none.png";
    EXPECT_EQ(RunGame("--screenshot " + path + " --frames 0"), 1) << "nothing drawn to write";
    EXPECT_EQ(RunGame("--headless --screenshot " + path), 2) << "a usage error";
    EXPECT_EQ(RunGame("--screenshot"), 2);
}

}  // namespace

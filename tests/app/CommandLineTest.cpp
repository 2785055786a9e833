// The game as a program rendering offscreen: the screenshots it writes. Each run is a process of
// its own, so that the software GL driver's threads and thread-local storage stay out of the
// test's (the sanitizer build's leak checker trips over them).

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/files/ScopedDataDirectory.h"
#include "support/GameProcess.h"
#include "support/PngImage.h"

namespace {

using testing_support::GameRun;
using testing_support::PngImage;
using testing_support::RunGame;

PngImage Screenshot(const testing_support::ScopedDataDirectory& data, const std::string& options) {
    const std::string path = data.File("levels.png");
    const GameRun run = RunGame("--scene LevelSelect --frames 3 --screenshot " + path +
                                " --data-dir " + data.Path() + " " + options);
    EXPECT_EQ(run.status, 0) << run.output;
    return testing_support::LoadPng(path);
}

const std::vector<int> kButtonOrange{237, 158, 41};
const std::vector<int> kBackground{23, 28, 46};

void ExpectColour(const std::vector<int>& actual, const std::vector<int>& expected,
                  const std::string& where) {
    ASSERT_EQ(actual.size(), 3u);
    for (std::size_t c = 0; c < 3; ++c) {
        EXPECT_NEAR(actual[c], expected[c], 3) << where;
    }
}

TEST(CommandLine, TheLevelSelectScreenshotShowsTheButtonGrid) {
    testing_support::ScopedDataDirectory data;
    const PngImage picture = Screenshot(data, "");
    ASSERT_EQ(picture.width, 540);
    ASSERT_EQ(picture.height, 960);
    // Four rows of three orange buttons below the title, on the dark background.
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 3; ++column) {
            ExpectColour(picture.RgbAt(32 + column * 170, 220 + row * 85), kButtonOrange,
                         "button " + std::to_string(row) + "," + std::to_string(column));
        }
    }
    ExpectColour(picture.RgbAt(270, 700), kBackground, "between the grid and the continue button");
}

TEST(CommandLine, SimulatedSafeAreaInsetsKeepTheLevelSelectClearOfTheNotch) {
    testing_support::ScopedDataDirectory data;
    const PngImage picture = Screenshot(data, "--safe-area-insets 0,0,100,60");
    ASSERT_EQ(picture.width, 540);
    ExpectColour(picture.RgbAt(32, 220), kBackground, "the first row moved down");
    ExpectColour(picture.RgbAt(32, 320), kButtonOrange, "100 pixels lower");
}

TEST(CommandLine, ScreenshotAndDataDirectoryChecksLeaveNoTraceAndMakeTheDirectory) {
    testing_support::ScopedDataDirectory data;
    const std::string directory = data.File("new/nested");
    const std::string shot = data.File("shot.png");
    const GameRun run =
        RunGame("--scene LevelSelect --frames 0 --screenshot " + shot + " --data-dir " + directory);
    EXPECT_EQ(run.status, 1) << "no frame was drawn, so there is nothing to write\n" << run.output;
    EXPECT_TRUE(std::filesystem::is_directory(directory));
    // The write test leaves nothing behind; the lock file that held the directory stays.
    std::vector<std::string> entries;
    for (const auto& entry : std::filesystem::directory_iterator(directory)) {
        entries.push_back(entry.path().filename().string());
    }
    EXPECT_EQ(entries, std::vector<std::string>{"stormrunner.lock"});
    EXPECT_FALSE(std::filesystem::exists(shot)) << "checking the screenshot path makes no file";
}

}  // namespace

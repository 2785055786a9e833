#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "persistence/SaveData.h"
#include "platform/files/ScopedDataDirectory.h"
#include "support/GameProcess.h"
#include "support/PngImage.h"
#include "support/SavedRecord.h"

namespace {

using testing_support::GameRun;
using testing_support::PngImage;
using testing_support::RunGame;

// The lines of `text` that contain `fragment`, in order.
std::vector<std::string> LinesWith(const std::string& text, const std::string& fragment) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        const std::string line = text.substr(start, end - start);
        if (line.find(fragment) != std::string::npos) {
            lines.push_back(line);
        }
        start = end == std::string::npos ? text.size() : end + 1;
    }
    return lines;
}

TEST(CommandLine, AFreshBootPrintsItsLinesInOrderAndLoadsLevelOne) {
    testing_support::ScopedDataDirectory data;
    const GameRun run =
        RunGame("--headless --frames 10 --verbose --seed 7 --data-dir " + data.Path());
    EXPECT_EQ(run.status, 0) << run.output;
    const std::vector<std::string> expected{
        "SocialManager.Awake()",         "AttributionManager 無効",    "AdManager無効中",
        "AnalyticsManager.Initialize()", "SocialManager.Initialize()",
    };
    std::size_t at = 0;
    for (const std::string& line : expected) {
        const std::size_t found = run.output.find(line, at);
        ASSERT_NE(found, std::string::npos) << line << " missing or out of order in\n"
                                            << run.output;
        at = found;
    }
    EXPECT_EQ(LinesWith(run.output, "Audio backend").size(), 1u);
    EXPECT_EQ(LinesWith(run.output, "Loaded scene \"Boot\"").size(), 1u);
    EXPECT_EQ(LinesWith(run.output, "InGameLevel1").size(), 1u) << run.output;
    EXPECT_TRUE(LinesWith(run.output, "Random seed").empty()) << "the seed was given";
}

TEST(CommandLine, BootsIntoTheSavedLevel) {
    testing_support::ScopedDataDirectory data;
    testing_support::EditSavedRecord([](persistence::SaveData& saved) { saved.StageLevel = 4; });
    const GameRun run = RunGame("--headless --frames 10 --verbose --data-dir " + data.Path());
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(LinesWith(run.output, "Loaded scene \"InGameLevel4\"").size(), 1u) << run.output;
}

TEST(CommandLine, AnUnreadableSaveStartsAtLevelOneAndIsLeftInPlace) {
    testing_support::ScopedDataDirectory data;
    const std::string damaged = "not a save file at all";
    std::ofstream(data.File("svf.sv"), std::ios::binary) << damaged;
    const GameRun run = RunGame("--headless --frames 10 --verbose --data-dir " + data.Path());
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(LinesWith(run.output, "Loaded scene \"InGameLevel1\"").size(), 1u) << run.output;
    std::ifstream kept(data.File("svf.sv"), std::ios::binary);
    const std::string content((std::istreambuf_iterator<char>(kept)), {});
    EXPECT_EQ(content, damaged);
}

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

TEST(CommandLine, BadOptionsAreUsageErrors) {
    struct Case {
        const char* arguments;
        const char* message;
    };
    const Case cases[] = {
        {"--frames -3", "--frames"},
        {"--frames many", "--frames"},
        {"--scene Atlantis", "no scene is called \"Atlantis\""},
        {"--seed x", "--seed"},
        {"--no-such-option", "--no-such-option"},
        {"--headless --screenshot out.png", "excludes"},
        {"--data-dir /etc/hostname", "is not a directory"},
        {"--safe-area-insets 1,2", "--safe-area-insets"},
        {"--safe-area-insets 0,0,-5,0", "--safe-area-insets"},
    };
    for (const Case& c : cases) {
        const GameRun run = RunGame(c.arguments);
        EXPECT_EQ(run.status, 2) << c.arguments;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << c.arguments << "\n"
                                                                 << run.output;
    }
    EXPECT_EQ(RunGame("--help").status, 0);
    EXPECT_NE(RunGame("--version").output.find("stormrunner"), std::string::npos);
}

TEST(CommandLine, EmptyValuesAndUnusablePathsAreRefusedBeforeAnyFrameRuns) {
    struct Case {
        const char* arguments;
        const char* message;
    };
    const Case cases[] = {
        {"--screenshot ''", "--screenshot: must not be empty"},
        {"--data-dir ''", "--data-dir: must not be empty"},
        {"--seed ''", "--seed: must not be empty"},
        {"--scene ''", "--scene: must not be empty"},
        {"--safe-area-insets ''", "--safe-area-insets: must not be empty"},
        {"--data-dir /etc/hostname/save", "cannot create \"/etc/hostname/save\""},
        {"--data-dir /proc", "cannot write in \"/proc\""},
        {"--screenshot /proc/shot.png --frames 3", "cannot write \"/proc/shot.png\""},
        {"--screenshot / --frames 3", "cannot write \"/\""},
        {"--safe-area-insets 300,240,0,0", "leave no safe area on the 540 x 960 screen"},
        {"--safe-area-insets 0,0,960,0", "leave no safe area"},
    };
    for (const Case& c : cases) {
        const GameRun run = RunGame(std::string(c.arguments) + " --verbose");
        EXPECT_EQ(run.status, 2) << c.arguments;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << c.arguments << "\n"
                                                                 << run.output;
        EXPECT_TRUE(LinesWith(run.output, "Loaded scene").empty()) << c.arguments;
    }
}

TEST(CommandLine, ScreenshotAndDataDirectoryChecksLeaveNoTraceAndMakeTheDirectory) {
    testing_support::ScopedDataDirectory data;
    const std::string directory = data.File("new/nested");
    const std::string shot = data.File("shot.png");
    const GameRun run =
        RunGame("--scene LevelSelect --frames 0 --screenshot " + shot + " --data-dir " + directory);
    EXPECT_EQ(run.status, 1) << "no frame was drawn, so there is nothing to write\n" << run.output;
    EXPECT_TRUE(std::filesystem::is_directory(directory));
    EXPECT_TRUE(std::filesystem::is_empty(directory)) << "the write test leaves nothing behind";
    EXPECT_FALSE(std::filesystem::exists(shot)) << "checking the screenshot path makes no file";
}

}  // namespace

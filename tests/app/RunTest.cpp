// The game run in the test's process from its command line: what a start prints and which level
// it loads.

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/InProcessGame.h"
#include "persistence/SaveData.h"
#include "platform/files/DirectoryLock.h"
#include "platform/files/ScopedDataDirectory.h"
#include "support/FaultInjectingFileOperations.h"
#include "support/SavedRecord.h"

namespace {

using testing_support::GameRun;
using testing_support::LinesWith;
using testing_support::RunGameInProcess;

TEST(CommandLine, AFreshBootPrintsItsLinesInOrderAndLoadsLevelOne) {
    testing_support::ScopedDataDirectory data;
    const GameRun run = RunGameInProcess(
        {"--headless", "--frames", "10", "--verbose", "--seed", "7", "--data-dir", data.Path()});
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
    const GameRun run =
        RunGameInProcess({"--headless", "--frames", "10", "--verbose", "--data-dir", data.Path()});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(LinesWith(run.output, "Loaded scene \"InGameLevel4\"").size(), 1u) << run.output;
}

TEST(CommandLine, AnUnreadableSaveStartsAtLevelOneAndIsLeftInPlace) {
    testing_support::ScopedDataDirectory data;
    const std::string damaged = "not a save file at all";
    std::ofstream(data.File("svf.sv"), std::ios::binary) << damaged;
    const GameRun run =
        RunGameInProcess({"--headless", "--frames", "10", "--verbose", "--data-dir", data.Path()});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(LinesWith(run.output, "Loaded scene \"InGameLevel1\"").size(), 1u) << run.output;
    std::ifstream kept(data.File("svf.sv"), std::ios::binary);
    const std::string content((std::istreambuf_iterator<char>(kept)), {});
    EXPECT_EQ(content, damaged);
}

// A second game on one data directory would overwrite the first one's saves with its own: it
// names the directory and stops before any frame, and the directory is free again once the
// holder's run has ended (in-process runs follow one another).
TEST(CommandLine, ASecondGameOnADataDirectoryInUseStopsBeforeAnyFrame) {
    testing_support::ScopedDataDirectory data;
    {
        const platform::DirectoryLock holder(data.Path());
        ASSERT_EQ(holder.State(), platform::DirectoryLock::EState::Held);
        const GameRun run = RunGameInProcess(
            {"--headless", "--frames", "10", "--verbose", "--data-dir", data.Path()});
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.output, "stormrunner: the data directory \"" + data.Path() +
                                  "\" is in use by another game (wait for it to end, or choose "
                                  "another directory with --data-dir)\n");
        EXPECT_FALSE(std::filesystem::exists(data.File("svf.sv")));
    }
    for (int run = 0; run < 2; ++run) {
        EXPECT_EQ(
            RunGameInProcess({"--headless", "--frames", "3", "--data-dir", data.Path()}).status, 0);
    }
}

// A disk that takes no save: the run says so and ends with status 1, and the autopilot never
// announces a clear whose reward is not on the disk.
TEST(CommandLine, ARunWhoseSavesFailSaysSoAndFails) {
    testing_support::ScopedDataDirectory data;
    testing_support::FaultInjectingFileOperations disk;
    disk.Fail(testing_support::FaultInjectingFileOperations::Step::Open, ENOSPC);
    const GameRun run =
        RunGameInProcess({"--headless", "--autoplay", "--until-clears", "1", "--frames", "3000",
                          "--seed", "3", "--data-dir", data.Path()});
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_TRUE(LinesWith(run.output, "[Autopilot] clear ").empty()) << run.output;
    EXPECT_EQ(LinesWith(run.output, "[Autopilot] the reward of level 1 (").size(), 1u)
        << run.output;
    EXPECT_EQ(LinesWith(run.output, "stormrunner: the last save failed").size(), 1u) << run.output;
}

}  // namespace

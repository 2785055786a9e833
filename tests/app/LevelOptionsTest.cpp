#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "persistence/SaveData.h"
#include "platform/files/ScopedDataDirectory.h"
#include "platform/files/TemporaryDirectory.h"
#include "support/GameProcess.h"
#include "support/LevelFileSample.h"
#include "support/SavedRecord.h"

namespace {

using testing_support::GameRun;
using testing_support::RunGame;

using testing_support::kBareLevelFile;

class LevelOptions : public ::testing::Test {
protected:
    void Write(const std::string& name, const std::string& text) {
        testing_support::WriteTextFile(_levels.File(name), text);
    }
    std::string Levels() const { return " --levels " + _levels.Path().string(); }

    testing_support::TemporaryDirectory _levels;
    testing_support::ScopedDataDirectory _data;
};

TEST_F(LevelOptions, CheckLevelsPrintsALinePerFileAndFailsWhenOneIsRefused) {
    Write("level1.json", kBareLevelFile);
    Write("level2.json", R"({"format": 7})");
    const GameRun run = RunGame("--check-levels" + Levels());
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_NE(run.output.find("level1.json: ok: 0 zombies, 0 wake volumes, 0 drum cans; 17 units "
                              "to the goal, 4 s at speed 4\n"),
              std::string::npos)
        << run.output;
    EXPECT_NE(
        run.output.find("level2.json: format: unknown version 7; this game reads version 1\n"),
        std::string::npos)
        << run.output;

    Write("level2.json", kBareLevelFile);
    EXPECT_EQ(RunGame("--check-levels" + Levels()).status, 0);
}

TEST_F(LevelOptions, TheShippedLevelsAllPassTheCheck) {
    const GameRun run = RunGame("--check-levels");
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("level1.json: ok"), std::string::npos) << run.output;
}

TEST_F(LevelOptions, ARefusedFileIsReportedAndTheGameStartsWithTheOthers) {
    Write("level1.json", kBareLevelFile);
    Write("level2.json", "[1, 2");
    const GameRun run =
        RunGame("--headless --frames 10 --verbose --data-dir " + _data.Path() + Levels());
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("error: level2.json: (file): is not valid JSON"), std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("Loaded scene \"InGameLevel1\""), std::string::npos) << run.output;
}

TEST_F(LevelOptions, ASavedLevelWithoutAFilePlaysTheLoopStartInstead) {
    Write("level1.json", kBareLevelFile);
    Write("level2.json", kBareLevelFile);
    Write("level3.json", kBareLevelFile);
    // From a larger level set.
    testing_support::EditSavedRecord([](persistence::SaveData& saved) { saved.StageLevel = 9; });
    const GameRun run =
        RunGame("--headless --frames 10 --verbose --data-dir " + _data.Path() + Levels());
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("level 9 has no level file; playing level 2"), std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("Loaded scene \"InGameLevel2\""), std::string::npos) << run.output;
}

TEST_F(LevelOptions, LevelsMustNameAFolder) {
    const GameRun run = RunGame("--levels /nonexistent/levels --headless --frames 1");
    EXPECT_EQ(run.status, 2) << run.output;
    EXPECT_NE(run.output.find("\"/nonexistent/levels\" is not a folder"), std::string::npos)
        << run.output;
}

}  // namespace

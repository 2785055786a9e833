/*
 * Checks how the program treats the folder of level files named by --levels: what the level check
 * reports, how a game starts when a file is refused or the saved level has none, and what happens
 * when the path is no folder. The tests write small level files, run the game in their own process
 * and judge it by exit status and output. Because the runs share that process, the last test also
 * checks that one run's levels do not reach the next.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/InProcessGame.h"
#include "persistence/SaveData.h"
#include "platform/files/ScopedDataDirectory.h"
#include "platform/files/TemporaryDirectory.h"
#include "support/LevelFileSample.h"
#include "support/SavedRecord.h"

namespace {

using testing_support::GameRun;
using testing_support::RunGameInProcess;

using testing_support::kBareLevelFile;

// GoogleTest builds a new fixture object for each test, so both directories start afresh and no
// level file or save passes from one test to another.
class LevelOptions : public ::testing::Test {
protected:
    void Write(const std::string& name, const std::string& text) {
        testing_support::WriteTextFile(_levels.File(name), text);
    }
    // `arguments`, then --levels with the test's folder of level files.
    std::vector<std::string> WithLevels(std::vector<std::string> arguments) const {
        // `arguments` is the function's own copy, so the caller's list stays as it was.
        arguments.insert(arguments.end(), {"--levels", _levels.Path().string()});
        return arguments;
    }
    // A headless run of ten frames with the test's data and level folders.
    std::vector<std::string> TenFrames() const {
        return WithLevels(
            {"--headless", "--frames", "10", "--verbose", "--data-dir", _data.Path()});
    }

    testing_support::TemporaryDirectory _levels;
    testing_support::ScopedDataDirectory _data;
};

// One refused file is enough for status 1, although the other file still gets its "ok" line.
TEST_F(LevelOptions, CheckLevelsPrintsALinePerFileAndFailsWhenOneIsRefused) {
    Write("level1.json", kBareLevelFile);
    Write("level2.json", R"({"format": 7})");
    const GameRun run = RunGameInProcess(WithLevels({"--check-levels"}));
    EXPECT_EQ(run.status, 1) << run.output;
    // 17 units at speed 4 take 4.25 s, which the report shows as 4 s.
    EXPECT_NE(run.output.find("level1.json: ok: 0 zombies, 0 wake volumes, 0 drum cans; 17 units "
                              "to the goal, 4 s at speed 4\n"),
              std::string::npos)
        << run.output;
    EXPECT_NE(
        run.output.find("level2.json: format: unknown version 7; this game reads version 1\n"),
        std::string::npos)
        << run.output;

    // Replaces the refused file in the same folder; status 0 now shows that it alone caused the
    // failure.
    Write("level2.json", kBareLevelFile);
    EXPECT_EQ(RunGameInProcess(WithLevels({"--check-levels"})).status, 0);
}

TEST_F(LevelOptions, TheShippedLevelsAllPassTheCheck) {
    // No --levels here, so the check runs on the levels the program uses by default.
    const GameRun run = RunGameInProcess({"--check-levels"});
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("level1.json: ok"), std::string::npos) << run.output;
}

TEST_F(LevelOptions, ARefusedFileIsReportedAndTheGameStartsWithTheOthers) {
    Write("level1.json", kBareLevelFile);
    // The array is not closed, so the file fails as JSON before its contents matter. Unlike in
    // --check-levels, a refused file does not change the status: the game reports it and plays
    // level 1.
    Write("level2.json", "[1, 2");
    const GameRun run = RunGameInProcess(TenFrames());
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("error: level2.json: (file): is not valid JSON"), std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("Loaded scene \"InGameLevel1\""), std::string::npos) << run.output;
}

// With files for levels 1 to 3, a saved level 9 falls back to level 2, the start of the loop, and
// not to level 1.
TEST_F(LevelOptions, ASavedLevelWithoutAFilePlaysTheLoopStartInstead) {
    Write("level1.json", kBareLevelFile);
    Write("level2.json", kBareLevelFile);
    Write("level3.json", kBareLevelFile);
    // From a larger level set.
    testing_support::EditSavedRecord([](persistence::SaveData& saved) { saved.StageLevel = 9; });
    const GameRun run = RunGameInProcess(TenFrames());
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("level 9 has no level file; playing level 2"), std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("Loaded scene \"InGameLevel2\""), std::string::npos) << run.output;
}

TEST_F(LevelOptions, LevelsMustNameAFolder) {
    // A bad folder is a usage error with status 2, as opposed to status 1 for a folder whose files
    // fail the check.
    const GameRun run =
        RunGameInProcess({"--levels", "/nonexistent/levels", "--headless", "--frames", "1"});
    EXPECT_EQ(run.status, 2) << run.output;
    EXPECT_NE(run.output.find("\"/nonexistent/levels\" is not a folder"), std::string::npos)
        << run.output;
}

// Two runs in one process: the second knows only its own folder's levels, in the scenes it
// accepts and in the level sequence it plays, whatever the first one loaded.
TEST_F(LevelOptions, EachRunHasTheLevelsOfItsOwnFolderOnly) {
    for (const char* name : {"level1.json", "level2.json", "level3.json"}) {
        Write(name, kBareLevelFile);
    }
    // Loads three levels first, so that anything left over in the process could show up in the
    // runs below.
    ASSERT_EQ(RunGameInProcess(TenFrames()).status, 0);

    testing_support::TemporaryDirectory fewer;
    testing_support::WriteTextFile(fewer.File("level1.json"), kBareLevelFile);
    const std::vector<std::string> levels{"--levels", fewer.Path().string()};
    // InGameLevel3 exists in the first folder but not in this one. The list of known scenes must
    // therefore name InGameLevel1 as its one level.
    GameRun run = RunGameInProcess({"--scene", "InGameLevel3", "--headless", "--frames", "1",
                                    "--data-dir", _data.Path(), levels[0], levels[1]});
    EXPECT_EQ(run.status, 2) << run.output;
    EXPECT_NE(run.output.find("known scenes: Boot, InGameLevel1, LevelSelect, Preview\n"),
              std::string::npos)
        << run.output;

    // The same check for the level sequence: level 3 had a file in the first run. Here level 2,
    // the usual loop start, has no file either, so the game falls back to level 1.
    testing_support::EditSavedRecord([](persistence::SaveData& saved) { saved.StageLevel = 3; });
    run = RunGameInProcess({"--headless", "--frames", "10", "--verbose", "--data-dir", _data.Path(),
                            levels[0], levels[1]});
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("level 3 has no level file; playing level 1"), std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("Loaded scene \"InGameLevel1\""), std::string::npos) << run.output;
}

}  // namespace

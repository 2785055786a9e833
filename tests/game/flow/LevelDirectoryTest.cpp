#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "game/flow/GameContext.h"
#include "game/flow/LevelDirectory.h"
#include "platform/files/TemporaryDirectory.h"
#include "support/LevelFileSample.h"

namespace {

using game::GameContext;
using game::LevelDirectory;

using testing_support::kBareLevelFile;

void Write(const testing_support::TemporaryDirectory& folder, const std::string& name,
           const std::string& text) {
    testing_support::WriteTextFile(folder.File(name), text);
}

TEST(LevelDirectory, LoadsTheGoodFilesAndRefusesTheBrokenOnesOneLineEach) {
    testing_support::TemporaryDirectory folder;
    Write(folder, "level1.json", kBareLevelFile);
    Write(folder, "level2.json", "{ not json");
    Write(folder, "level4.json", kBareLevelFile);
    // The leading zero makes this name invalid even though its contents are good.
    Write(folder, "level07.json", kBareLevelFile);
    Write(folder, "notes.txt", "ignored");
    // Far over the size bound: refused without being read.
    Write(folder, "level5.json", "{}");
    std::filesystem::resize_file(folder.File("level5.json"), 10 * 1024 * 1024);

    const auto reports = LevelDirectory::Load(folder.Path().string());
    // Six files give five reports, as notes.txt gets none. The bad file name comes first, then the
    // rest by level number rather than by order of writing.
    ASSERT_EQ(reports.size(), 5u);
    EXPECT_EQ(reports[0].fileName, "level07.json");
    EXPECT_EQ(reports[0].error,
              "level07.json: (file name): is not a level number; level files are named "
              "level1.json to level999.json");
    EXPECT_NE(reports[1].context, nullptr);
    EXPECT_EQ(reports[2].context, nullptr);
    // rfind() from position 0 matches the beginning alone, which leaves the parser's own wording
    // after it free.
    EXPECT_EQ(reports[2].error.rfind("level2.json: (file): is not valid JSON: line 1", 0), 0u)
        << reports[2].error;
    EXPECT_NE(reports[3].context, nullptr);
    EXPECT_EQ(reports[4].error,
              "level5.json: (file): cannot be read: it is 10485760 bytes, more than the 1048576 "
              "it may have");

    const GameContext context(LevelDirectory::ToGameContext(reports));
    // Slots 0 to 4: the refused level 5 does not extend the list, while the refused level 2 leaves
    // a null slot between its neighbours.
    ASSERT_EQ(context.LevelContexts().size(), 5u);
    EXPECT_EQ(context.LevelContexts()[1]->Level(), 1);
    EXPECT_EQ(context.LevelContexts()[2], nullptr);
    EXPECT_EQ(context.LevelContexts()[4]->Level(), 4);
    EXPECT_EQ(context.LoopStartLevel(), 2);
    EXPECT_EQ(context.LoopEndLevel(), 4);  // the highest level loaded
}

TEST(LevelDirectory, AMissingFolderIsOneRefusal) {
    const auto reports = LevelDirectory::Load("/nonexistent/levels");
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].error.rfind("/nonexistent/levels: (folder): cannot be read", 0), 0u);
}

TEST(GameContext, PlayableLevelStandsInForALevelWithoutAFile) {
    const auto level = std::make_shared<const game::LevelContext>();
    // Levels 1, 2, 3 and 5 of a loop from 2 to 6; level 4 and 6 have no file.
    const GameContext context({.loopStartLevel = 2,
                               .loopEndLevel = 6,
                               .levelContexts = {nullptr, level, level, level, nullptr, level}});
    // A gap is filled by the next level up that has a file, so 4 plays 5. Nothing follows 5 within
    // the loop, so 6 goes back to the loop start, 2, as does 9 from beyond the end. Numbers below
    // 1 play level 1.
    const struct {
        int32_t asked;
        int32_t played;
    } cases[] = {{3, 3}, {4, 5}, {6, 2}, {9, 2}, {0, 1}, {-7, 1}};
    for (const auto& c : cases) {
        EXPECT_EQ(context.PlayableLevel(c.asked), c.played) << "asked for " << c.asked;
    }
    const GameContext onlyOne({.levelContexts = {nullptr, level}});
    EXPECT_EQ(onlyOne.PlayableLevel(2), 1);  // the loop has no file: the lowest level with one
    // With no level to play at all, the answer is -1.
    EXPECT_EQ(GameContext({.levelContexts = {nullptr}}).PlayableLevel(1), -1);
}

}  // namespace

namespace {

TEST(ShippedLevels, SixLevelsOfTwentyToFortyFiveSecondsThatGrowLongerAndBusier) {
    const auto reports =
        LevelDirectory::Load(std::string(STORMRUNNER_SOURCE_DIR) + "/assets/levels");
    ASSERT_EQ(reports.size(), 6u);
    float lastSeconds = 0.0f;
    std::size_t lastZombies = 0;
    for (const LevelDirectory::FileReport& report : reports) {
        ASSERT_NE(report.context, nullptr) << report.error;
        const game::LevelContext& level = *report.context;
        // Time at the starting speed; speed-ups during the run are left out.
        const float seconds = level.DistanceToGoal() / level.PlayerSpeed();
        EXPECT_GE(seconds, 20.0f) << report.fileName;
        EXPECT_LE(seconds, 45.0f) << report.fileName;
        // Strictly longer than the level before; this leans on the reports coming in level order.
        EXPECT_GT(seconds, lastSeconds) << report.fileName;
        EXPECT_GT(level.Zombies().size(), lastZombies) << report.fileName;
        lastSeconds = seconds;
        lastZombies = level.Zombies().size();
    }
    // Level 2 has the first ambush; drum cans come from level 3.
    EXPECT_TRUE(reports[0].context->WakeVolumes().empty());
    EXPECT_FALSE(reports[1].context->WakeVolumes().empty());
    EXPECT_TRUE(reports[1].context->DrumCans().empty());
    EXPECT_FALSE(reports[2].context->DrumCans().empty());
}

}  // namespace

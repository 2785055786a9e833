/*
 * Plays whole games with the autopilot, each in a process of its own, and checks what they leave
 * behind: the exit status and output, the save record and the events in analytics.jsonl. Each test
 * first creates its ScopedDataDirectory, then may edit the save, runs the game on that directory
 * and reads the results back. The expected levels, switches and events are exact lists, so one too
 * many fails a test as surely as one missing.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "persistence/SaveData.h"
#include "platform/files/ScopedDataDirectory.h"
#include "platform/files/TemporaryDirectory.h"
#include "support/GameProcess.h"
#include "support/SavedRecord.h"

namespace {

using testing_support::GameRun;
using testing_support::RunGame;

// What the save record in the test's data directory holds, read the way the game reads it.
struct Progress {
    int32_t stageLevel;
    int32_t loopCount;
    int32_t coin;
    bool ownsMeteor;
    std::array<bool, 3> switches;  // sound, music, vibration
};

// Takes no path, so the test's ScopedDataDirectory must still be alive. The values are copied out
// inside the callback, and the result holds no reference into the record.
Progress ReadSave() {
    return testing_support::WithSavedRecord([](const persistence::SaveData& save) {
        const auto& attacks = save.UsablePlayerAttakcs;
        return Progress{
            .stageLevel = save.StageLevel,
            .loopCount = save.LoopCount,
            .coin = save.Coin.Value(),
            .ownsMeteor = std::find(attacks.begin(), attacks.end(),
                                    persistence::EPlayerAttack::Meteor) != attacks.end(),
            .switches = {save.IsEnableSE, save.IsEnableBGM, save.IsVibration}};
    });
}

// The design events of analytics.jsonl, in order.
std::vector<std::string> DesignEvents(const testing_support::ScopedDataDirectory& data) {
    std::vector<std::string> events;
    std::istringstream lines(testing_support::ReadFile(data.File("analytics.jsonl")));
    // The group captures the text between the quotes, so match[1] is the bare event name; lines
    // without an eventId are skipped.
    const std::regex design(R"re("eventId":"([^"]+)")re");
    for (std::string line; std::getline(lines, line);) {
        std::smatch match;
        if (std::regex_search(line, match, design)) {
            events.push_back(match[1]);
        }
    }
    return events;
}

// Seven clears go once through levels 1 to 6 and then one level into the next loop, which begins
// at level 2 and not at level 1.
TEST(Autopilot, ClearsLevelsOneToSixAndLevelTwoAgainFromAFreshStart) {
    testing_support::ScopedDataDirectory data;
    const GameRun run = RunGame(
        "--headless --autoplay --until-clears 7 --frames 20000 --seed 3 "
        "--data-dir " +
        data.Path());
    ASSERT_EQ(run.status, 0) << run.output;

    // "[Autopilot] clear 3: level 3, 9 kills", once each clear's reward is saved.
    const std::regex clearLine(R"(\[Autopilot\] clear (\d+): level (\d+), (\d+) kills)");
    std::vector<int> levels;
    int kills = 0;
    for (auto it = std::sregex_iterator(run.output.begin(), run.output.end(), clearLine);
         it != std::sregex_iterator(); ++it) {
        // Group 2 is the level and group 3 the kills; group 1, the running clear number, is not
        // checked.
        levels.push_back(std::stoi((*it)[2]));
        EXPECT_GT(std::stoi((*it)[3]), 0) << "a level cleared without a kill";
        kills += std::stoi((*it)[3]);
    }
    EXPECT_EQ(levels, (std::vector<int>{1, 2, 3, 4, 5, 6, 2})) << run.output;

    const Progress save = ReadSave();
    // The last clear was level 2 of the second loop, so the save already points to level 3.
    EXPECT_EQ(save.stageLevel, 3);
    EXPECT_EQ(save.loopCount, 1);
    EXPECT_TRUE(save.ownsMeteor);
    // Each kill is worth 10 coins and the save began empty: 40 kills over the seven clears would
    // leave 400.
    EXPECT_EQ(save.coin, 10 * kills);

    std::vector<std::string> expected;
    // Pairs of loop and level. {1, 2} becomes "Start:Loop_1:Level_2" followed by
    // "Complete:Loop_1:Level_2".
    const std::vector<std::pair<int, int>> attempts{{0, 1}, {0, 2}, {0, 3}, {0, 4},
                                                    {0, 5}, {0, 6}, {1, 2}};
    for (const auto& [loop, level] : attempts) {
        const std::string where =
            ":Loop_" + std::to_string(loop) + ":Level_" + std::to_string(level);
        expected.push_back("Start" + where);
        expected.push_back("Complete" + where);
    }
    EXPECT_EQ(DesignEvents(data), expected);
}

TEST(Autopilot, WithoutStrikesAZombieWinsAndTheGameOverButtonReplaysTheLevelSavingNothing) {
    testing_support::ScopedDataDirectory data;
    // Puts a record with 120 coins in place before the run, so that a game that wrote its own
    // values over it would change the file.
    testing_support::EditSavedRecord(
        [](persistence::SaveData& saved) { saved.Coin.SetValue(120); });
    const std::string before = testing_support::ReadFile(data.File("svf.sv"));

    const GameRun run = RunGame(
        "--headless --autoplay-idle --until-deaths 1 --frames 3000 "
        "--verbose --seed 3 --data-dir " +
        data.Path());
    ASSERT_EQ(run.status, 0) << run.output;
    const std::size_t death = run.output.find("[PlayerActor]On DeadState");
    ASSERT_NE(death, std::string::npos) << run.output;
    // The search starts at the death, because the first load of the level logs the same line
    // earlier and would satisfy a search from the beginning.
    EXPECT_NE(run.output.find("Loaded scene \"InGameLevel1\"", death), std::string::npos)
        << "the game-over button reloads the level\n"
        << run.output;
    // Compares the whole file, not single values, so a save of any changed field would show.
    EXPECT_EQ(testing_support::ReadFile(data.File("svf.sv")), before);
    // The lost attempt gives one Start and one Fail; the reload after it adds no second Start
    // before the run ends.
    EXPECT_EQ(DesignEvents(data),
              (std::vector<std::string>{"Start:Loop_0:Level_1", "Fail:Loop_0:Level_1"}));
}

TEST(Autopilot, FlipsOneSettingsSwitchBeforeEachLevelStartsAndTheSaveKeepsThem) {
    testing_support::ScopedDataDirectory data;
    const GameRun run = RunGame(
        "--headless --autoplay --autoplay-switches --until-clears 3 --frames 12000 --seed 3 "
        "--data-dir " +
        data.Path());
    ASSERT_EQ(run.status, 0) << run.output;

    // Each flip is announced, then confirmed by the panel once saved; the level starts after.
    const std::regex line(
        R"(\[Autopilot\] switch \w+ to \w+|(IsEnableSE|IsEnableBGM|IsVibration) set:\[\w+\]|)"
        R"(SendGameStartEvent)");
    // All three kinds of line go into one list in output order, which lets the test check that the
    // confirmation comes between the announcement and the start.
    std::vector<std::string> seen;
    for (auto it = std::sregex_iterator(run.output.begin(), run.output.end(), line);
         it != std::sregex_iterator(); ++it) {
        seen.push_back(it->str());
    }
    // Opening the panel sets the switches from the save, which confirms the values already
    // saved once more before the flip; those lines are left out.
    std::vector<std::string> flips;
    // Takes each announcement with the two matches after it. With three confirmations, then an
    // announcement at index 3, its confirmation and the start, the size is 6: 3 + 2 < 6 holds and
    // entries 3 to 5 are copied. The bound keeps from + 3 within the list, so an announcement
    // without two followers is dropped and the comparison below fails.
    for (std::size_t i = 0; i + 2 < seen.size(); ++i) {
        if (seen[i].starts_with("[Autopilot]")) {
            const auto from = seen.begin() + static_cast<std::ptrdiff_t>(i);
            flips.insert(flips.end(), from, from + 3);
        }
    }
    EXPECT_EQ(flips,
              (std::vector<std::string>{"[Autopilot] switch music to off",
                                        "IsEnableBGM set:[False]", "SendGameStartEvent",
                                        "[Autopilot] switch sound to off", "IsEnableSE set:[False]",
                                        "SendGameStartEvent", "[Autopilot] switch vibration to off",
                                        "IsVibration set:[False]", "SendGameStartEvent"}))
        << run.output;

    const Progress save = ReadSave();
    EXPECT_EQ(save.switches, (std::array<bool, 3>{false, false, false}));
    // Three clears from level 1 lead to level 4.
    EXPECT_EQ(save.stageLevel, 4) << "the flips held no level back";
}

// The frame limit ends the run before the first clear. A missed goal gives status 1, unlike the
// usage errors below, which give 2.
TEST(Autopilot, RunningOutOfFramesBeforeTheGoalIsAFailure) {
    testing_support::ScopedDataDirectory data;
    const GameRun run =
        RunGame("--headless --autoplay --until-clears 1 --frames 300 --data-dir " + data.Path());
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.output.find("the autopilot stopped with 0 clears and 0 deaths"),
              std::string::npos)
        << run.output;
    // Both options are refused when no autopilot is asked for.
    EXPECT_EQ(RunGame("--headless --until-clears 1 --frames 1").status, 2);
    EXPECT_EQ(RunGame("--headless --autoplay-switches --frames 1").status, 2);
}

}  // namespace

#include <signal.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "persistence/SaveData.h"
#include "platform/core/Log.h"
#include "platform/files/ScopedDataDirectory.h"
#include "support/RunningGame.h"
#include "support/SavedRecord.h"

namespace {

// The settings panel's switches as the autopilot's log names them, and the save fields they set.
constexpr std::array<const char*, 3> SwitchNames{"sound", "music", "vibration"};
constexpr std::array<const char*, 3> SwitchFields{"IsEnableSE", "IsEnableBGM", "IsVibration"};
using Switches = std::array<bool, 3>;

// How far a save record has come: the loop, the level within it, and the coins; and the
// settings switches it holds.
struct Progress {
    int32_t loop;
    int32_t level;
    int32_t coins;
    Switches switches;
    bool isDefault;

    auto Place() const { return std::tie(loop, level); }
};

// The record in the data directory, loaded the way the game loads it at start.
Progress LoadProgress() {
    return testing_support::WithSavedRecord([](const persistence::SaveData& record) {
        return Progress{.loop = record.LoopCount,
                        .level = record.StageLevel,
                        .coins = record.Coin.Value(),
                        .switches = {record.IsEnableSE, record.IsEnableBGM, record.IsVibration},
                        .isDefault = record.ToJson() == persistence::SaveData().ToJson()};
    });
}

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kAddressSanitizer = true;
#else
constexpr bool kAddressSanitizer = false;
#endif
#else
constexpr bool kAddressSanitizer = false;
#endif

// Under AddressSanitizer every start of the game costs seconds: that build kills fewer times, in
// one chain (its part is the memory checks of the same runs). The ordinary build makes the 200
// kills in eight chains of 25, test cases of their own that ctest runs at once.
constexpr int kDefaultKills = kAddressSanitizer ? 10 : 200;
constexpr int kShards = kAddressSanitizer ? 1 : 8;

// What a run's output says of one switch: the value the game last confirmed it saved
// ("...IsEnableSE set:[False]", written once the save is done), and whether a flip the autopilot
// announced ("[Autopilot] switch sound to off", written before its touch) was still unconfirmed
// when the run ended.
struct SwitchLog {
    bool confirmed = false;
    bool value = false;
    bool flipUnderWay = false;
};

std::array<SwitchLog, 3> ReadSwitchLog(const std::string& output) {
    std::array<SwitchLog, 3> logs{};
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        for (std::size_t i = 0; i < logs.size(); ++i) {
            const std::string flip = std::string("[Autopilot] switch ") + SwitchNames[i] + " to ";
            const std::string saved = std::string(SwitchFields[i]) + " set:[";
            if (line.find(flip) != std::string::npos) {
                logs[i].flipUnderWay = true;
            } else if (const std::size_t at = line.find(saved); at != std::string::npos) {
                logs[i] = {.confirmed = true,
                           .value = line.compare(at + saved.size(), 4, "True") == 0,
                           .flipUnderWay = false};
            }
        }
    }
    return logs;
}

int EnvironmentNumber(const char* name, int fallback) {
    const char* text = std::getenv(name);
    return text != nullptr && *text != '\0' ? std::atoi(text) : fallback;
}

// After how many output lines each kill of the whole run comes, drawn in order from the one
// seeded sequence: a shard takes its slice of the same list, so kill N comes after the same line
// whichever shard makes it and however many shards there are.
std::vector<std::size_t> KillPoints(int kills) {
    std::mt19937 random(static_cast<uint32_t>(EnvironmentNumber("STORMRUNNER_KILL_SEED", 1)));
    // The start takes about ten lines, a visit to the settings panel five and a level about
    // thirty: a run ends within its first level or two, often around a switch flipped, a clear,
    // its payment and the advance that follow.
    std::uniform_int_distribution<std::size_t> lines(1, 90);
    std::vector<std::size_t> points(static_cast<std::size_t>(std::max(kills, 0)));
    std::generate(points.begin(), points.end(), [&] { return lines(random); });
    return points;
}

// The game played by the autopilot is killed outright, again and again, each time after a
// random number of its output lines (the start, a level's start, a clear, its payment, the
// advance to the next level, a settings switch flipped, ...), and started again on the same data
// directory. After every kill the save file loads as a record the game wrote, and progress never
// goes back: a clear the game announced (its reward saved) is on the disk, and so is every
// switch value it confirmed; a switch nobody touched keeps its value. STORMRUNNER_KILLS sets the
// number of kills (scripts/kill-soak.sh runs a thousand), STORMRUNNER_KILL_SEED the random
// sequence. A kill's checks need only the record the kill before it left, so the kills are cut
// into shards, each a chain of its own from the same record of the player's on a data directory
// of its own: a shard makes one consecutive part of the kills, each with the kill point and the
// game seed it has in the whole run.
class SaveUnderKill : public testing::TestWithParam<int> {};

TEST_P(SaveUnderKill, EveryKillLeavesTheLastSavedRecord) {
    testing_support::ScopedDataDirectory data;
    // A record of the player's own from the start, so that a default one is always wrong.
    testing_support::EditSavedRecord(
        [](persistence::SaveData& record) { record.Coin.SetValue(5); });
    platform::Log::SetConsoleEnabled(false);
    Progress last = LoadProgress();
    ASSERT_FALSE(last.isDefault);

    const int kills = EnvironmentNumber("STORMRUNNER_KILLS", kDefaultKills);
    const std::vector<std::size_t> killPoints = KillPoints(kills);
    const int first = kills * GetParam() / kShards;
    const int end = kills * (GetParam() + 1) / kShards;
    int clears = 0;
    int progressed = 0;
    int switchesSaved = 0;
    for (int kill = first; kill < end; ++kill) {
        const std::size_t line = killPoints[static_cast<std::size_t>(kill)];
        SCOPED_TRACE("kill " + std::to_string(kill) + " after line " + std::to_string(line));
        std::string output;
        {
            testing_support::RunningGame game({"--headless", "--autoplay", "--autoplay-switches",
                                               "--until-clears", "1000", "--verbose", "--seed",
                                               std::to_string(kill), "--data-dir", data.Path()});
            ASSERT_TRUE(game.Started());
            ASSERT_TRUE(game.WaitForLines(line)) << game.Output();
            game.Signal(SIGKILL);
            ASSERT_EQ(game.Wait(), -1) << game.Output();
            output = game.Output();
        }
        const bool cleared = output.find("[Autopilot] clear ") != std::string::npos;
        clears += cleared ? 1 : 0;

        const Progress now = LoadProgress();
        ASSERT_FALSE(now.isDefault) << output;
        ASSERT_GE(now.Place(), last.Place()) << output;
        ASSERT_GE(now.coins, last.coins) << output;
        if (cleared) {
            ASSERT_GT(now.coins, last.coins) << "a clear's reward was announced but not saved\n"
                                             << output;
        }
        ASSERT_TRUE(std::filesystem::exists(data.File("svf.sv")));
        for (const auto& entry : std::filesystem::directory_iterator(data.Path())) {
            ASSERT_EQ(entry.path().string().find(".unreadable"), std::string::npos)
                << "the game found its own file unreadable: " << entry.path();
        }
        const std::array<SwitchLog, 3> switchLog = ReadSwitchLog(output);
        for (std::size_t i = 0; i < switchLog.size(); ++i) {
            const SwitchLog& log = switchLog[i];
            if (log.flipUnderWay) {
                continue;  // killed between the touch and the confirmation: either value holds
            }
            const bool expected = log.confirmed ? log.value : last.switches[i];
            ASSERT_EQ(now.switches[i], expected)
                << "the " << SwitchNames[i] << " switch on the disk is not the one last "
                << (log.confirmed ? "confirmed" : "saved") << "\n"
                << output;
            switchesSaved += log.confirmed && log.value != last.switches[i] ? 1 : 0;
        }
        progressed += now.coins > last.coins || now.Place() > last.Place() ? 1 : 0;
        last = now;
    }
    platform::Log::SetConsoleEnabled(true);
    // This chain's runs did get somewhere: levels were cleared and advanced past between the kills.
    EXPECT_GT(clears, 0);
    EXPECT_GT(last.Place(), std::make_tuple(0, 1));
    EXPECT_GT(switchesSaved, 0);
    RecordProperty("kills", end - first);
    RecordProperty("clears", clears);
    RecordProperty("progressed", progressed);
    RecordProperty("switchesSaved", switchesSaved);
    RecordProperty("level", last.level);
    RecordProperty("loop", last.loop);
    RecordProperty("coins", last.coins);
}

INSTANTIATE_TEST_SUITE_P(Shards, SaveUnderKill, testing::Range(0, kShards),
                         [](const testing::TestParamInfo<int>& shard) {
                             return "shard" + std::to_string(shard.param);
                         });

}  // namespace

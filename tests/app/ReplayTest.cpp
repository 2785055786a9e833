/*
 * Records a session of the game to a file, plays that file back in a second run, and compares the
 * two runs by the digest lines they print. RecordedRun holds the scratch directory, the recording
 * and both results, and its calls build on each other: Record writes the file, Replay reads it,
 * ExpectSameGame compares the outputs the two left behind. The later tests cut or alter a
 * recording, or change the levels beside it, and check how much still plays or how the run is
 * refused.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "platform/files/TemporaryDirectory.h"
#include "support/GameProcess.h"

namespace {

using testing_support::GameRun;
using testing_support::RunGame;
using testing_support::TemporaryDirectory;

// The "digest FRAME HEX" lines of a run, in order.
std::vector<std::string> Digests(const std::string& output) {
    std::vector<std::string> digests;
    std::istringstream lines(output);
    const std::regex digest(R"(digest \d+ [0-9a-f]{16})");
    for (std::string line; std::getline(lines, line);) {
        // The whole line has to match, so "digest 12 0123456789abcdef" counts, while the same text
        // behind a prefix or with a shorter hash is dropped along with the rest of the log.
        if (std::regex_match(line, digest)) {
            digests.push_back(line);
        }
    }
    return digests;
}

// A recorded run and the replay of it. The replay plays in a scratch directory of its own: the
// digest of every frame (the save record included) is all it leaves to compare.
struct RecordedRun {
    // Declared first because the initialisers of file and recordedData call it, and members are
    // initialised in order of declaration.
    TemporaryDirectory directory;
    std::string file = directory.File("run.srr");
    std::string recordedData = directory.File("recorded");
    GameRun recorded{};
    GameRun replayed{};

    void Record(const std::string& arguments) {
        recorded = RunGame(arguments + " --digest-every 1 --record " + file + " --data-dir " +
                           recordedData);
    }
    void Replay(const std::string& arguments = "--headless") {
        // The seed and the autopilot switches of the recording are not given again. Both runs
        // print a digest at every frame, so the two lists line up entry by entry.
        replayed = RunGame(arguments + " --digest-every 1 --replay " + file);
    }
    void ExpectSameGame() const {
        const std::vector<std::string> digests = Digests(recorded.output);
        // Two empty lists would compare equal, so a run that printed no digests has to fail here
        // first.
        EXPECT_GT(digests.size(), 100u) << recorded.output;
        EXPECT_EQ(Digests(replayed.output), digests) << replayed.output;
    }
};

TEST(Replay, TwoAutopilotRunsWithTheSameSeedAgreeAtEveryFrame) {
    TemporaryDirectory directory;
    const std::string run =
        "--headless --autoplay --until-clears 1 --frames 4000 --seed 11 "
        "--digest-every 1 --data-dir ";
    // Each run has a data directory of its own, otherwise the second would start from the save the
    // first one left.
    const GameRun first = RunGame(run + directory.File("first"));
    const GameRun second = RunGame(run + directory.File("second"));
    ASSERT_EQ(first.status, 0) << first.output;
    EXPECT_GT(Digests(first.output).size(), 1000u);
    EXPECT_EQ(Digests(second.output), Digests(first.output));
}

TEST(Replay, ARunRecordedOffscreenPlaysBackHeadlessToTheSameStateAndSave) {
    RecordedRun run;
    // Recorded without --headless and replayed with it, so the comparison also spans the two ways
    // of running.
    run.Record("--screenshot " + run.directory.File("last.png") +
               " --autoplay --until-clears 1 --frames 4000 --seed 6");
    ASSERT_EQ(run.recorded.status, 0) << run.recorded.output;
    run.Replay();
    ASSERT_EQ(run.replayed.status, 0) << run.replayed.output;
    run.ExpectSameGame();
}

TEST(Replay, AGameOverAndAClearOfLevelTwoPlayBackToTheirOutcomes) {
    RecordedRun death;
    death.Record("--headless --verbose --autoplay-idle --until-deaths 1 --frames 4000 --seed 2");
    ASSERT_EQ(death.recorded.status, 0) << death.recorded.output;
    death.Replay("--headless --verbose");
    ASSERT_EQ(death.replayed.status, 0) << death.replayed.output;
    // Equal digests show only that both runs agree; this line shows that the playback itself
    // reached the death.
    EXPECT_NE(death.replayed.output.find("[PlayerActor]On DeadState"), std::string::npos);
    death.ExpectSameGame();

    RecordedRun clears;
    clears.Record("--headless --autoplay --until-clears 2 --frames 8000 --seed 8");
    ASSERT_EQ(clears.recorded.status, 0) << clears.recorded.output;
    clears.Replay();
    ASSERT_EQ(clears.replayed.status, 0) << clears.replayed.output;
    clears.ExpectSameGame();
}

TEST(Replay, ARecordingKilledMidRecordPlaysBackUpToItsLastWholeFrame) {
    RecordedRun run;
    run.Record("--headless --autoplay --until-clears 1 --frames 4000 --seed 6");
    ASSERT_EQ(run.recorded.status, 0) << run.recorded.output;
    // What a kill while writing leaves: the end record and part of the last input gone.
    std::filesystem::resize_file(run.file, std::filesystem::file_size(run.file) - 9);
    run.Replay();
    ASSERT_EQ(run.replayed.status, 0) << run.replayed.output;
    const std::vector<std::string> recorded = Digests(run.recorded.output);
    const std::vector<std::string> replayed = Digests(run.replayed.output);
    ASSERT_GT(replayed.size(), 100u) << run.replayed.output;
    // Strictly fewer digests prove that the cut cost something, and keeps the prefix below within
    // range: with 900 recorded and 899 replayed, the first 899 are compared.
    ASSERT_LT(replayed.size(), recorded.size());
    EXPECT_EQ(replayed,
              std::vector<std::string>(recorded.begin(), recorded.begin() + replayed.size()));
}

TEST(Replay, AnotherVersionOrOtherLevelsOrADamagedFileIsRefusedWithOneLineAndStatusTwo) {
    RecordedRun run;
    run.Record("--headless --frames 30 --seed 1");
    ASSERT_EQ(run.recorded.status, 0) << run.recorded.output;
    std::string bytes = testing_support::ReadFile(run.file);

    // The version text follows the magic, format version and seed.
    const std::string versioned = run.directory.File("version.srr");
    std::string otherVersion = bytes;
    // Choosing between two digits makes the character differ whatever it was, and replacing it in
    // place leaves the offsets of all later fields unchanged.
    otherVersion[11] = otherVersion[11] == '9' ? '8' : '9';
    testing_support::WriteFile(versioned, otherVersion);
    GameRun refused = RunGame("--headless --replay " + versioned);
    EXPECT_EQ(refused.status, 2);
    EXPECT_NE(refused.output.find("was recorded by version 9"), std::string::npos)
        << refused.output;
    EXPECT_NE(refused.output.find("--replay-anyway"), std::string::npos) << refused.output;
    // The same altered file plays to its end once the flag waives the version check.
    const GameRun anyway = RunGame("--headless --replay-anyway --replay " + versioned);
    EXPECT_EQ(anyway.status, 0) << anyway.output;

    const std::string levels = run.directory.File("levels");
    std::filesystem::copy(std::filesystem::path(STORMRUNNER_ASSET_DIR) / "levels", levels);
    // A trailing newline means nothing in JSON, so the refusal shows that a change in the file's
    // text is enough, even when the level it describes is the same.
    testing_support::WriteFile(levels + "/level2.json",
                               testing_support::ReadFile(levels + "/level2.json") + "\n");
    refused = RunGame("--headless --levels " + levels + " --replay " + run.file);
    EXPECT_EQ(refused.status, 2);
    EXPECT_NE(refused.output.find("was recorded with another level2.json"), std::string::npos)
        << refused.output;

    const std::string damaged = run.directory.File("damaged.srr");
    // Only the four bytes of the magic change, so nothing else in the file can be the cause of the
    // refusal.
    testing_support::WriteFile(damaged, "SRRQ" + bytes.substr(4));
    refused = RunGame("--headless --replay " + damaged);
    EXPECT_EQ(refused.status, 2);
    // Compares the entire output, so a second line of any kind would fail the test.
    EXPECT_EQ(refused.output,
              "stormrunner: cannot play \"" + damaged + "\": not a replay file (wrong magic)\n");

    // The directory "none" is never created, so the recording cannot be opened.
    refused = RunGame("--headless --frames 1 --record " + run.directory.File("none/run.srr"));
    EXPECT_EQ(refused.status, 2);
    EXPECT_NE(refused.output.find("--record: cannot write"), std::string::npos) << refused.output;
}

}  // namespace

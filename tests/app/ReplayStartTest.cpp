// Where a replay starts: from the save its recording started from, in a scratch directory of its
// own, whatever the data directory it is run with holds, and leaving that directory as it was.

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/InProcessGame.h"
#include "persistence/SaveData.h"
#include "platform/files/KivAndroidFilePathUtilityTestAccess.h"
#include "platform/files/ScopedDataDirectory.h"
#include "platform/files/TemporaryDirectory.h"
#include "support/SavedRecord.h"
#include "tools/Replay.h"
#include "tools/ReplayReader.h"
#include "tools/ReplayWriter.h"

namespace {

using testing_support::GameRun;
using testing_support::LinesWith;
using testing_support::RunGameInProcess;
using testing_support::ScopedDataDirectory;

// Saves a record at `level` in the current data directory, then forgets the directory as a new
// process would, so that the next run of the game finds its own.
void SaveAtLevel(int32_t level) {
    testing_support::EditSavedRecord(
        [level](persistence::SaveData& record) { record.StageLevel = level; });
    platform::KivAndroidFilePathUtilityTestAccess::ForgetPath();
}

// The entries of `directory` by name, each with its bytes.
std::vector<std::pair<std::string, std::string>> Contents(const std::string& directory) {
    std::vector<std::pair<std::string, std::string>> entries;
    for (const auto& entry : std::filesystem::directory_iterator(directory)) {
        entries.emplace_back(entry.path().filename().string(),
                             testing_support::ReadFile(entry.path().string()));
    }
    std::sort(entries.begin(), entries.end());
    return entries;
}

// The same recording as a version 1 file, which kept no start save.
std::string AsFormatOne(const std::string& bytes) {
    std::string error;
    std::optional<tools::Replay> replay = tools::ReplayReader::Read(bytes, error);
    EXPECT_TRUE(replay) << error;
    const std::size_t headerSize = tools::ReplayWriter::EncodeHeader(*replay).size();
    replay->startSaveKind = tools::Replay::EStartSave::Unknown;
    std::string header = tools::ReplayWriter::EncodeHeader(*replay);
    header.pop_back();  // the start save's kind, which version 1 has not
    header[4] = 1;
    return header + bytes.substr(headerSize);
}

// The start save goes through the header whole, and a hostile one is refused with one line.
TEST(ReplayStart, TheHeaderKeepsTheStartSaveAndRefusesOneBeyondItsBound) {
    using EStartSave = tools::Replay::EStartSave;
    tools::Replay start;
    start.startSaveKind = EStartSave::Recorded;
    start.startSave = std::string("\0save\xff", 6);
    std::string error;
    std::optional<tools::Replay> read =
        tools::ReplayReader::Read(tools::ReplayWriter::EncodeHeader(start), error);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(read->startSaveKind, EStartSave::Recorded);
    EXPECT_EQ(read->startSave, start.startSave);

    // Too large to record is recorded as unknown, never cut.
    start.startSave.assign(tools::Replay::MaxStartSaveBytes + 1, 's');
    read = tools::ReplayReader::Read(tools::ReplayWriter::EncodeHeader(start), error);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(read->startSaveKind, EStartSave::Unknown);

    start.startSaveKind = EStartSave::Fresh;
    const std::string fresh = tools::ReplayWriter::EncodeHeader(start);
    std::string unknownKind = fresh;
    unknownKind.back() = 7;
    std::string huge = fresh;
    huge.back() = 1;
    huge += std::string("\xff\xff\xff\x7f", 4);
    const std::pair<std::string, const char*> refused[] = {
        {unknownKind, "an unknown kind of start save 7"},
        {huge, "a start save of 2147483647 bytes, more than a save may have (65536)"},
        {fresh.substr(0, fresh.size() - 1), "the header is cut short"},
        {fresh.substr(0, fresh.size() - 1) + std::string("\x01\x09\0\0\0abc", 8),
         "the header is cut short"},
    };
    for (const auto& [bytes, says] : refused) {
        EXPECT_FALSE(tools::ReplayReader::Read(bytes, error));
        EXPECT_EQ(error, says);
    }
}

TEST(ReplayStart, AReplayPlaysTheRecordedStartAndNeverWritesTheDataDirectorysSave) {
    testing_support::TemporaryDirectory files;
    const std::string recording = files.File("run.srr");
    {
        ScopedDataDirectory recorded;
        SaveAtLevel(3);
        const GameRun run =
            RunGameInProcess({"--headless", "--verbose", "--frames", "30", "--seed", "4",
                              "--record", recording, "--data-dir", recorded.Path()});
        ASSERT_EQ(run.status, 0) << run.output;
        ASSERT_EQ(LinesWith(run.output, "Loaded scene \"InGameLevel3\"").size(), 1u) << run.output;
    }
    const std::string formatOne = files.File("old.srr");
    testing_support::WriteFile(formatOne, AsFormatOne(testing_support::ReadFile(recording)));

    struct Case {
        const char* name;
        std::string file;
        const char* level;  // the scene it plays
        bool warnsOfItsStart;
    };
    const Case cases[] = {
        {"a recording that keeps its start save", recording, "InGameLevel3", false},
        {"a version 1 recording plays from a fresh save", formatOne, "InGameLevel1", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The player's own progress, further on.
        ScopedDataDirectory player;
        SaveAtLevel(5);
        const auto before = Contents(player.Path());
        const GameRun run = RunGameInProcess(
            {"--headless", "--verbose", "--replay", c.file, "--data-dir", player.Path()});
        EXPECT_EQ(run.status, 0) << run.output;
        EXPECT_EQ(LinesWith(run.output, std::string("Loaded scene \"") + c.level + "\"").size(), 1u)
            << run.output;
        EXPECT_TRUE(LinesWith(run.output, "InGameLevel5").empty()) << run.output;
        EXPECT_EQ(LinesWith(run.output, "does not hold the save it started from").size(),
                  c.warnsOfItsStart ? 1u : 0u)
            << run.output;
        EXPECT_EQ(
            LinesWith(run.output, "is left alone: a replay plays in a scratch directory").size(),
            1u)
            << run.output;
        EXPECT_EQ(Contents(player.Path()), before);
    }
}

}  // namespace

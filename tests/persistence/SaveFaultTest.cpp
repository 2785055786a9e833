#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "SaveFileTestSupport.h"
#include "persistence/SaveData.h"
#include "persistence/SaveDataManager.h"
#include "platform/core/LogCapture.h"
#include "platform/files/TemporaryDirectory.h"
#include "support/FaultInjectingFileOperations.h"

namespace persistence::test_support {
namespace {

using platform::LogLevel;
using testing_support::FaultInjectingFileOperations;
using testing_support::ReadFile;
using Step = FaultInjectingFileOperations::Step;

class SaveUnderFaults : public SaveFileFixture {
protected:
    // Saves level 2 with 10 coins (the old record) for good, then changes the record in memory
    // to level 3 with 20 coins (the new one).
    void SetUp() override {
        SaveDataManager::Initialize();
        SetProgress(2, 10);
        SaveDataManager::Save();
        _oldRecord = SaveDataManager::SaveData()->ToJson();
        _oldFile = ReadFile(SaveFilePath());
        SetProgress(3, 20);
        _newRecord = SaveDataManager::SaveData()->ToJson();
    }

    static void SetProgress(int32_t level, int32_t coins) {
        SaveDataManager::SaveData()->StageLevel = level;
        SaveDataManager::SaveData()->Coin.SetValue(coins);
    }

    // The record a restart finds on the disk.
    static std::string LoadedRecord() {
        SaveDataManager::Initialize();
        return SaveDataManager::SaveData()->ToJson();
    }

    std::string _oldRecord;
    std::string _oldFile;
    std::string _newRecord;
};

// A save stopped after any of its steps, then a power cut: the file on the disk loads as the old
// record until the rename is flushed with its directory, and as the new one from then on.
TEST_F(SaveUnderFaults, AStopAfterAnyStepLeavesTheOldOrTheNewRecord) {
    std::vector<Step> steps;
    {
        FaultInjectingFileOperations probe;
        probe.LimitWritesTo(64);  // several writes, each a point to stop at
        SaveDataManager::Save();
        steps = probe.Steps();
        std::filesystem::remove(SaveFilePath());
        testing_support::WriteFile(SaveFilePath(), _oldFile);
    }
    ASSERT_GT(std::count(steps.begin(), steps.end(), Step::Write), 2);
    ASSERT_EQ(steps.back(), Step::FlushDirectory);

    for (std::size_t stop = 0; stop <= steps.size(); ++stop) {
        SCOPED_TRACE("stopped after step " + std::to_string(stop));
        testing_support::WriteFile(SaveFilePath(), _oldFile);
        {
            FaultInjectingFileOperations disk;
            disk.LimitWritesTo(64);
            disk.StopAfter(static_cast<int>(stop));
            SaveDataManager::Save();
            disk.DropUnflushed();
        }
        EXPECT_EQ(LoadedRecord(), stop == steps.size() ? _newRecord : _oldRecord);
        SetProgress(3, 20);
    }
}

struct WriteFault {
    const char* name;
    Step step;
    int error;
};

class SaveWriteFailure : public SaveUnderFaults,
                         public ::testing::WithParamInterface<WriteFault> {};

// Every failure is logged, keeps the old file byte for byte and the new progress in memory, and
// the next save once the disk recovers writes it.
TEST_P(SaveWriteFailure, IsLoggedAndKeepsTheOldFileAndTheGame) {
    {
        FaultInjectingFileOperations disk;
        disk.Fail(GetParam().step, GetParam().error);
        platform::LogCapture log;
        SaveDataManager::Save();
        SaveDataManager::Save();
        EXPECT_EQ(log.Texts(LogLevel::Error),
                  std::vector<std::string>(2, "savedata file write failed."));
        EXPECT_EQ(ReadFile(SaveFilePath()), _oldFile);
        EXPECT_FALSE(std::filesystem::exists(SaveFilePath() + ".tmp"));
        EXPECT_EQ(SaveDataManager::SaveData()->ToJson(), _newRecord);
        EXPECT_TRUE(SaveDataManager::LastSaveFailed());  // what the run shows and reports
    }
    platform::LogCapture log;
    SaveDataManager::Save();
    EXPECT_TRUE(log.Texts(LogLevel::Error).empty());
    EXPECT_FALSE(SaveDataManager::LastSaveFailed());
    EXPECT_EQ(LoadedRecord(), _newRecord);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, SaveWriteFailure,
    // No free inode fails the creation with ENOSPC, as no free block does.
    ::testing::Values(WriteFault{"NoSpaceOrInodesForTheFile", Step::Open, ENOSPC},
                      WriteFault{"ReadOnlyDirectory", Step::Open, EROFS},
                      WriteFault{"NoRightToWrite", Step::Open, EACCES},
                      WriteFault{"NoSpaceOnWrite", Step::Write, ENOSPC},
                      WriteFault{"IoErrorOnWrite", Step::Write, EIO},
                      WriteFault{"IoErrorOnFlush", Step::Flush, EIO},
                      WriteFault{"NoSpaceOnFlush", Step::Flush, ENOSPC},
                      WriteFault{"IoErrorOnClose", Step::Close, EIO},
                      WriteFault{"ReadOnlyOnRename", Step::Rename, EROFS}),
    [](const ::testing::TestParamInfo<WriteFault>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace persistence::test_support

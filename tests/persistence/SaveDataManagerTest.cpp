/*
 * Follows the one live record through its states: none before Initialize, defaults or the loaded
 * file after it, a fresh record after DeleteSaveData. Of these calls just Save writes the save
 * file; calling Initialize again stands for a restart, so a test saves, initializes and compares
 * to see what reached the disk. The later tests put obstacles in the way: things at the temporary
 * path, an older aside copy, a data directory that cannot exist, no manager at all. LogCapture
 * objects pin the messages, and LastSaveFailed the outcome.
 */
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "SaveDataManagerTestAccess.h"
#include "SaveFileTestSupport.h"
#include "persistence/SaveData.h"
#include "persistence/SaveDataManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/LogCapture.h"
#include "platform/files/AtomicFileWriter.h"
#include "platform/files/FileSystem.h"
#include "platform/files/KivAndroidFilePathUtilityTestAccess.h"
#include "platform/files/ScopedDataDirectory.h"
#include "platform/files/SpecialFiles.h"
#include "platform/files/TemporaryDirectory.h"
#include "support/SubscriptionScope.h"

namespace persistence::test_support {
namespace {

using platform::LogLevel;
using testing_support::ReadFile;
using testing_support::WriteFile;

using SaveDataManagerLifecycle = SaveFileFixture;

TEST_F(SaveDataManagerLifecycle, NoRecordBeforeInitializeAndNothingToSave) {
    // The manager component exists already; what is missing until Initialize is the record, and
    // Save must report that instead of writing an empty file.
    EXPECT_NE(SaveDataManager::Instance(), nullptr);
    EXPECT_EQ(SaveDataManager::SaveData(), nullptr);

    platform::LogCapture log;
    SaveDataManager::Save();
    EXPECT_EQ(log.Texts(LogLevel::Error),
              std::vector<std::string>{"[SaveDataManager]_currentSaveData is null"});
    EXPECT_FALSE(std::filesystem::exists(SaveFilePath()));
}

TEST_F(SaveDataManagerLifecycle, FirstStartHasDefaultsAndWritesNothingUntilASave) {
    SaveDataManager::Initialize();
    SaveData* record = SaveDataManager::SaveData();
    ASSERT_NE(record, nullptr);
    // SaveData() on its own builds a fresh record of that type, while SaveDataManager::SaveData()
    // returns the live one.
    EXPECT_EQ(record->ToJson(), SaveData().ToJson());
    EXPECT_EQ(record->StageLevel, 1);
    EXPECT_EQ(record->UsablePlayerAttakcs, std::vector<EPlayerAttack>{EPlayerAttack::Thunder});
    EXPECT_EQ(SaveDataManager::SaveData(), record);  // one record, shared by every reader
    // Frames alone must not trigger a save.
    _engine.RunFrames(3);
    EXPECT_TRUE(std::filesystem::is_empty(_directory.Path()));
}

TEST_F(SaveDataManagerLifecycle, DeleteSaveDataReplacesOnlyTheRecordInMemory) {
    testing_support::SubscriptionScope subs;
    SaveDataManager::Initialize();
    SaveDataManager::SaveData()->StageLevel = 4;
    SaveDataManager::SaveData()->Coin.SetValue(50);
    SaveDataManager::Save();
    const std::string file = ReadFile(SaveFilePath());

    std::vector<int32_t> oldCoins;
    // Subscribing delivers the current 50 at once, so a second entry could come only from a change
    // to the old coin.
    SaveDataManager::SaveData()->Coin.Subscribe(subs,
                                                [&](int32_t coins) { oldCoins.push_back(coins); });
    SaveDataManager::DeleteSaveData();
    EXPECT_EQ(SaveDataManager::SaveData()->ToJson(), SaveData().ToJson());
    // Fetched again, since a pointer taken before DeleteSaveData would belong to the old record.
    SaveDataManager::SaveData()->Coin.SetValue(7);
    EXPECT_EQ(oldCoins, std::vector<int32_t>{50});  // the new record has a Coin of its own
    EXPECT_EQ(ReadFile(SaveFilePath()), file);

    // A restart without a save finds the old progress.
    SaveDataManager::Initialize();
    EXPECT_EQ(SaveDataManager::SaveData()->StageLevel, 4);
    EXPECT_EQ(SaveDataManager::SaveData()->Coin.Value(), 50);
}

// Whatever a mistake leaves where the temporary file goes never holds a save or stops saves for
// good: a named pipe would block the open, a directory or a link would fail it every time.
TEST_F(SaveDataManagerLifecycle, NothingAtTheTemporaryPathStopsASave) {
    const std::string temporary = platform::AtomicFileWriter::TemporaryPath(SaveFilePath());
    const struct {
        const char* name;
        std::function<bool()> make;
    } cases[] = {
        {"a directory with a file in it",
         [&] {
             std::filesystem::create_directories(temporary);
             WriteFile(temporary + "/note", "kept");
             return true;
         }},
        {"a named pipe", [&] { return testing_support::MakeNamedPipe(temporary); }},
        {"a link to /dev/zero", [&] { return testing_support::LinkToZeroDevice(temporary); }},
        {"a link to nowhere",
         [&] {
             std::filesystem::create_symlink(_directory.File("nowhere"), temporary);
             return true;
         }},
    };
    SaveDataManager::Initialize();
    int level = 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.make()) {
            continue;  // the platform cannot make it
        }
        // Each round saves a level of its own, 2 for the first, so a record left from the round
        // before cannot pass the check after the reload.
        SaveDataManager::SaveData()->StageLevel = ++level;
        platform::LogCapture log;
        SaveDataManager::Save();
        EXPECT_TRUE(log.Texts(LogLevel::Error).empty());
        EXPECT_FALSE(SaveDataManager::LastSaveFailed());
        // symlink_status looks at the link itself; a plain exists would follow the link to nowhere
        // and report nothing there even if the link remained.
        EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(temporary)));
        SaveDataManager::Initialize();
        EXPECT_EQ(SaveDataManager::SaveData()->StageLevel, level);
    }
    // The directory was moved aside with what it held, not removed.
    int kept = 0;
    for (const auto& entry : std::filesystem::directory_iterator(_directory.Path())) {
        // Just the directory may turn up here: a pipe or link moved aside would have no note to
        // read and would raise the count.
        if (entry.path().filename().string().starts_with("svf.sv.tmp.in-the-way-")) {
            EXPECT_EQ(ReadFile(entry.path().string() + "/note"), "kept");
            ++kept;
        }
    }
    EXPECT_EQ(kept, 1);
}

// An earlier copy of an unreadable file with the same time stamp (a restored file, a clock set
// back) once made the move aside fail, and with it every save of the run.
TEST_F(SaveDataManagerLifecycle, AnUnreadableFileIsKeptBesideAnEarlierCopyOfTheSameStamp) {
    WriteFile(SaveFilePath(), "damaged");
    // Asked for after the file is written, because the name carries the file's time stamp.
    // Occupying it forces the save to take another name, with -1 added.
    const std::string stamped = platform::FileSystem::AsidePath(SaveFilePath(), "unreadable");
    WriteFile(stamped, "damaged earlier");
    SaveDataManager::Initialize();
    SaveDataManager::SaveData()->StageLevel = 3;
    platform::LogCapture log;
    SaveDataManager::Save();
    EXPECT_TRUE(log.Texts(LogLevel::Error).empty());
    EXPECT_FALSE(SaveDataManager::LastSaveFailed());
    EXPECT_EQ(log.Texts(LogLevel::Warning),
              std::vector<std::string>{"[SaveDataManager]the save file could not be read and is "
                                       "kept as " +
                                       stamped + "-1"});
    EXPECT_EQ(ReadFile(stamped), "damaged earlier");
    EXPECT_EQ(ReadFile(stamped + "-1"), "damaged");
    SaveDataManager::Initialize();
    EXPECT_EQ(SaveDataManager::SaveData()->StageLevel, 3);
}

TEST(SaveDataManagerWithoutDirectory, LoadsDefaultsAndFailsToSave) {
    platform::Engine engine;
    testing_support::TemporaryDirectory temporary;
    WriteFile(temporary.File("plain-file"), "x");
    // A plain file stands where the parent directory would be, so the data directory can neither
    // exist nor be created, and the save has nowhere to write.
    platform::FileSystem::SetDataDirectoryOverride(temporary.File("plain-file") + "/saves");
    // Drops the remembered path so that the next lookup sees the override.
    platform::KivAndroidFilePathUtilityTestAccess::ForgetPath();
    platform::GameObject::Create("SaveDataManager")->AddComponent<SaveDataManager>();

    platform::LogCapture log;
    SaveDataManager::Initialize();
    ASSERT_NE(SaveDataManager::SaveData(), nullptr);
    EXPECT_EQ(SaveDataManager::SaveData()->ToJson(), SaveData().ToJson());
    SaveDataManager::Save();
    EXPECT_EQ(log.Texts(LogLevel::Error), std::vector<std::string>{"savedata file write failed."});

    // Override and remembered path are process-wide, so both are set again before other tests run.
    platform::FileSystem::SetDataDirectoryOverride("");
    platform::KivAndroidFilePathUtilityTestAccess::ForgetPath();
}

TEST(SaveDataManagerWithoutInstance, EveryOperationDoesNothing) {
    platform::Engine engine;
    testing_support::ScopedDataDirectory directory;
    platform::LogCapture log;

    EXPECT_EQ(SaveDataManager::SaveData(), nullptr);
    // With no component created, these calls may log warnings but must not crash, make a record or
    // touch the directory.
    SaveDataManager::Initialize();
    SaveDataManager::Save();
    SaveDataManager::DeleteSaveData();
    EXPECT_EQ(SaveDataManager::SaveData(), nullptr);
    EXPECT_EQ(SaveDataManagerTestAccess::SavePath(), directory.File("svf.sv"));  // the path only
    EXPECT_TRUE(std::filesystem::is_empty(directory.Path()));
    const std::vector<std::string> warnings = log.Texts(LogLevel::Warning);
    // Guards front, which is undefined on an empty vector.
    ASSERT_FALSE(warnings.empty());
    EXPECT_EQ(warnings.front(), "persistence::SaveDataManageris nothing");
    EXPECT_TRUE(log.Texts(LogLevel::Error).empty());
}

}  // namespace
}  // namespace persistence::test_support

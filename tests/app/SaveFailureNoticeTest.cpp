// The player's notice of saves that fail: made at the first failure, shown while the latest
// save failed, hidden once one succeeds, and over every scene.

#include <cerrno>

#include <gtest/gtest.h>

#include "app/SaveFailureNotice.h"
#include "persistence/SaveDataManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/LogCapture.h"
#include "platform/files/ScopedDataDirectory.h"
#include "platform/ui/Label.h"
#include "support/FaultInjectingFileOperations.h"

namespace {

using testing_support::FaultInjectingFileOperations;

TEST(SaveFailureNotice, ShowsWhileTheLatestSaveFailed) {
    platform::Engine engine;
    testing_support::ScopedDataDirectory data;
    platform::GameObject::Create("Save")->AddComponent<persistence::SaveDataManager>();
    persistence::SaveDataManager::Initialize();
    app::SaveFailureNotice notice;

    persistence::SaveDataManager::Save();
    notice.Update();
    EXPECT_EQ(notice.Shown(), nullptr);
    {
        FaultInjectingFileOperations disk;
        disk.Fail(FaultInjectingFileOperations::Step::Write, ENOSPC);
        persistence::SaveDataManager::Save();
        notice.Update();
    }
    const platform::GameObject* shown = notice.Shown();
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->ActiveInHierarchy());
    const platform::Label* line = shown->GetComponentInChildren<platform::Label>();
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->Text(), app::SaveFailureNotice::Text);

    persistence::SaveDataManager::Save();  // the disk has room again
    notice.Update();
    EXPECT_EQ(notice.Shown(), nullptr);
}

// Asked every frame, also in scenes without a save manager (the preview): no search, no warning.
// A failure belongs to its run: once the manager that failed is gone, nothing is shown.
TEST(SaveFailureNotice, WithoutAManagerItStaysQuietAndAnEarlierRunsFailureIsForgotten) {
    testing_support::ScopedDataDirectory data;
    {
        platform::Engine engine;
        platform::GameObject::Create("Save")->AddComponent<persistence::SaveDataManager>();
        persistence::SaveDataManager::Initialize();
        FaultInjectingFileOperations disk;
        disk.Fail(FaultInjectingFileOperations::Step::Open, ENOSPC);
        persistence::SaveDataManager::Save();
        ASSERT_TRUE(persistence::SaveDataManager::LastSaveFailed());
    }
    platform::Engine engine;
    app::SaveFailureNotice notice;
    platform::LogCapture log;
    for (int frame = 0; frame < 3; ++frame) {
        notice.Update();
    }
    EXPECT_EQ(notice.Shown(), nullptr);
    EXPECT_TRUE(log.Lines().empty());
}

}  // namespace

/*
 * Steps the boot scene frame by frame and checks its state, the log and the level scenes loaded.
 * Off iOS it passes the tracking states by itself; on iOS it waits until the SDK is given an
 * answer, and each of the four answers lets it go on. Both paths then start the game system in one
 * update and request the saved level in the next, and the load follows a frame later. The last
 * test puts a second game system beside the first.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/core/Prefab.h"
#include "platform/core/Ref.h"
#include "platform/core/Time.h"
#include "platform/sdk/AnalyticsSdk.h"
#include "shell/BootScene.h"
#include "shell/GameSystem.h"
#include "shell/ShellFixture.h"
#include "support/SceneHarness.h"

namespace {

using platform::LogCapture;
using shell::BootScene;
using testing_support::SceneHarness;
using State = shell::BootScene::EState;

class BootSequence : public testing_support::ShellFixture {
protected:
    // Starts the engine in the boot scene; returns its BootScene after the first frame.
    BootScene* Boot(SceneHarness& harness) {
        harness.LoadScene(BootName);
        return platform::FindFirstObjectByType<BootScene>();
    }
};

TEST_F(BootSequence, OffIOSItStartsTheSystemInTheThirdUpdateAndLoadsTheSavedLevelInTheFourth) {
    // SaveLevel brings up an engine of its own and ends it, so it comes before the harness. The
    // boot then has to read level 3 from the file.
    SaveLevel(3);
    SceneHarness harness;
    LogCapture& log = harness.Log();
    // Booting already runs the first Update, so the single steps below are the second, third and
    // fourth.
    BootScene* boot = Boot(harness);
    ASSERT_NE(boot, nullptr);
    EXPECT_EQ(boot->CurrentState(), State::ATT);
    harness.Step(1);
    EXPECT_EQ(boot->CurrentState(), State::Initialize) << "passes WaitATT in the same frame";
    EXPECT_FALSE(log.Contains("AnalyticsManager.Initialize()"));
    harness.Step(1);
    EXPECT_EQ(boot->CurrentState(), State::NextScene);
    EXPECT_TRUE(log.Contains("AnalyticsManager.Initialize()"));
    EXPECT_EQ(persistence::SaveDataManager::SaveData()->StageLevel, 3);
    EXPECT_EQ(platform::Time::TargetFrameRate(), 60);
    harness.Step(1);
    EXPECT_EQ(boot->CurrentState(), State::End);
    EXPECT_TRUE(loads.empty()) << "the load is carried out at the start of the next frame";
    harness.Step(5);
    EXPECT_EQ(loads, (std::vector<std::string>{"InGameLevel3"}));
    EXPECT_FALSE(log.Contains("[]RequestTrackingAuthorization()"));
    // The system object survived the load.
    EXPECT_NE(shell::GameSystem::Instance(), nullptr);
}

// One tracking answer with the log line it must produce; the line also supplies the name of the
// test case.
struct Answer {
    platform::TrackingAuthorizationStatus status;
    const char* logLine;
};

class BootOnIOS : public BootSequence, public ::testing::WithParamInterface<Answer> {};

TEST_P(BootOnIOS, WaitsForTheTrackingAnswerThenStartsAndLoadsInTheNextTwoUpdates) {
    // Set before the scene starts, so that the boot sees iOS from its first frame;
    // ShellFixture::TearDown clears it.
    platform::Application::SetPlatformOverride(platform::RuntimePlatform::IOS);
    SceneHarness harness;
    LogCapture& log = harness.Log();
    BootScene* boot = Boot(harness);
    harness.Step(1);
    EXPECT_EQ(boot->CurrentState(), State::WaitATT);
    EXPECT_TRUE(log.Contains("[]RequestTrackingAuthorization()"));
    harness.Step(5);
    EXPECT_EQ(boot->CurrentState(), State::WaitATT);
    EXPECT_FALSE(log.Contains("AnalyticsManager.Initialize()"));

    // Answering moves the state to Initialize inside the call, before another frame has run.
    ASSERT_TRUE(platform::AnalyticsSdk::Current().AnswerTrackingAuthorization(GetParam().status));
    EXPECT_TRUE(log.Contains(GetParam().logLine));
    EXPECT_EQ(boot->CurrentState(), State::Initialize);
    harness.Step(1);
    EXPECT_TRUE(log.Contains("AnalyticsManager.Initialize()"));
    EXPECT_TRUE(loads.empty());
    // One step requests the load and the next carries it out. No level was saved, so it is level
    // 1.
    harness.Step(2);
    EXPECT_EQ(loads, (std::vector<std::string>{"InGameLevel1"}));
}

INSTANTIATE_TEST_SUITE_P(
    EveryAnswer, BootOnIOS,
    ::testing::Values(Answer{platform::TrackingAuthorizationStatus::NotDetermined,
                             "[BootScene]OnTrackingNotDetermined()"},
                      Answer{platform::TrackingAuthorizationStatus::Restricted,
                             "[BootScene]OnTrackingRestricted()"},
                      Answer{platform::TrackingAuthorizationStatus::Denied,
                             "[BootScene]OnTrackingDenied()"},
                      Answer{platform::TrackingAuthorizationStatus::Authorized,
                             "[BootScene]OnTrackingAuthorized()"}),
    // "[BootScene]OnTrackingDenied()" names its case "Denied".
    [](const auto& info) {
        // For "[BootScene]OnTrackingDenied()", `from` is 11 + 10 = 21 and the bracket is at 27,
        // which leaves the six letters "Denied". GoogleTest needs these names to be unique and
        // made of letters, digits and underscores.
        const std::string line = info.param.logLine;
        const std::size_t from = line.find("OnTracking") + std::string("OnTracking").size();
        return line.substr(from, line.find('(') - from);
    });

TEST_F(BootSequence, ASecondAutoInitialisingGameSystemWarnsStillInitialisesAndIsRemoved) {
    SaveLevel(4);
    SceneHarness harness;
    BootScene* boot = Boot(harness);
    harness.Step(2);
    ASSERT_EQ(boot->CurrentState(), State::NextScene);
    shell::GameSystem* first = shell::GameSystem::Instance();
    // The file still holds 4, so a return from 9 to 4 shows that the save was read again.
    persistence::SaveDataManager::SaveData()->StageLevel = 9;  // in memory only

    LogCapture& log = harness.Log();
    // Drops the messages of the first start, so that the check below sees only those of the second
    // system.
    log.Clear();
    const platform::Prefab autoStarting("Extra", [] {
        platform::GameObject* extra = platform::GameObject::Create("Extra");
        // The option is set while the prefab is built, so the new system initialises itself during
        // Instantiate.
        extra->AddComponent<shell::GameSystem>()->Configure({.autoInitialize = true});
        return extra;
    });
    auto* second = platform::Instantiate(autoStarting)->GetComponent<shell::GameSystem>();

    EXPECT_TRUE(log.Contains("shell::GameSystemis exist..."));
    EXPECT_EQ(persistence::SaveDataManager::SaveData()->StageLevel, 4)
        << "Initialize ran again and reloaded the save file";
    // Removal comes with the next frame and leaves `second` dangling; the Ref turns false instead.
    const platform::Ref<shell::GameSystem> duplicate(second);
    harness.Step(1);
    EXPECT_FALSE(duplicate);
    EXPECT_EQ(shell::GameSystem::Instance(), first);
}

}  // namespace

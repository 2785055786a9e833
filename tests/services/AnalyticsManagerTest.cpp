/*
 * Checks which analytics events the game's level calls leave in the SDK's list, the log and the
 * queue file, and how the social, attribution and ad services behave at start. The analytics tests
 * share a fixture whose save record supplies the level and loop of the events; a test changes that
 * record between the static Send calls. The service must be initialised first, or the events are
 * dropped.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "platform/core/World.h"
#include "platform/sdk/AnalyticsSdk.h"
#include "platform/sdk/SocialSdk.h"
#include "services/AdManager.h"
#include "services/AnalyticsManager.h"
#include "services/AttributionManager.h"
#include "services/SocialManager.h"
#include "shell/ShellFixture.h"

namespace {

using platform::Engine;
using platform::LogCapture;
using services::AnalyticsManager;

class Analytics : public testing_support::ShellFixture {
protected:
    // Initialising the save data gives Record() something to return. The analytics service is left
    // unstarted, so that each test decides whether it runs.
    void SetUp() override {
        ShellFixture::SetUp();
        platform::GameObject* object = platform::GameObject::Create("System");
        object->AddComponent<persistence::SaveDataManager>();
        analytics = object->AddComponent<AnalyticsManager>();
        persistence::SaveDataManager::Initialize();
    }
    persistence::SaveData& Record() { return *persistence::SaveDataManager::SaveData(); }

    // Being a member, the engine exists before SetUp creates objects, and it is destroyed before
    // the data directory of the base fixture.
    Engine engine;
    AnalyticsManager* analytics = nullptr;
};

TEST_F(Analytics, LevelEventsCarryTheLoopAndLevelOfTheRecord) {
    LogCapture log;
    analytics->Initialize();
    AnalyticsManager::SendGameStartEvent();
    Record().StageLevel = 6;
    AnalyticsManager::SendGameOverEvent();
    AnalyticsManager::SendGameClearEvent();  // reports the level cleared, with the old loop
    Record().StageLevel = 2;
    Record().LoopCount = 1;
    AnalyticsManager::SendGameStartEvent();

    // Each Send call adds two events, a progression event at an even index and one with a joined
    // id after it, so four calls make 8. A fresh record starts at loop 0, level 1.
    const auto& events = platform::AnalyticsSdk::Current().Events();
    ASSERT_EQ(events.size(), 8u);
    EXPECT_EQ(events[0].status, "Start");
    EXPECT_EQ(events[0].progression01, "Loop_0");
    EXPECT_EQ(events[0].progression02, "Level_1");
    EXPECT_EQ(events[1].eventId, "Start:Loop_0:Level_1");
    EXPECT_EQ(events[2].status, "Fail");
    EXPECT_EQ(events[3].eventId, "Fail:Loop_0:Level_6");
    EXPECT_EQ(events[4].status, "Complete");
    EXPECT_EQ(events[5].eventId, "Complete:Loop_0:Level_6");
    EXPECT_EQ(events[7].eventId, "Start:Loop_1:Level_2");

    EXPECT_EQ(log.Texts(platform::LogLevel::Info),
              (std::vector<std::string>{
                  "AnalyticsManager.Initialize()",
                  "<color=green>[AnalyticsManager] SendGameStartEvent => Loop_0:Level_1</color>",
                  "<color=green>[AnalyticsManager] SendGameOverEvent => Loop_0:Level_6</color>",
                  "<color=green>[AnalyticsManager] SendGameClearEvent => Loop_0:Level_6</color>",
                  "<color=green>[AnalyticsManager] SendGameStartEvent => Loop_1:Level_2</color>",
              }));

    // Read while the engine is still alive: the events must be in the file already, one JSON
    // object per line.
    std::ifstream queue(data.File(platform::AnalyticsSdk::QueueFileName));
    std::string first;
    std::getline(queue, first);
    EXPECT_EQ(first, R"({"kind":"progression","status":"Start","progression01":"Loop_0",)"
                     R"("progression02":"Level_1"})");
    // Starts at 1 because the first line was taken above.
    int lines = 1;
    for (std::string line; std::getline(queue, line);) {
        ++lines;
    }
    EXPECT_EQ(lines, 8);
}

TEST_F(Analytics, EventsBeforeTheServiceStartsAreDroppedWithAWarning) {
    LogCapture log;
    // The component exists but its Initialize has not been called, so the call only warns.
    AnalyticsManager::SendGameStartEvent();
    EXPECT_TRUE(platform::AnalyticsSdk::Current().Events().empty());
    EXPECT_TRUE(log.Contains("Analytics event dropped"));
}

TEST(Social, StartsTheSdkOnceAndAfterwardsOnlyReportsActivations) {
    Engine engine;
    LogCapture log;
    platform::GameObject* object = platform::GameObject::Create("Social");
    auto* social = object->AddComponent<services::SocialManager>();
    // The test never moves the object; the component does so itself when it is added.
    EXPECT_EQ(&object->GetScene(), &platform::World::Current().DontDestroyOnLoadScene());
    social->Initialize();
    platform::SocialSdk& sdk = platform::SocialSdk::Current();
    // The SDK start is put off to the next frame and counts as the first activation. A later
    // Initialize reports the next activation at once, with no frame in between.
    EXPECT_FALSE(sdk.IsInitialized());
    engine.RunFrames(1);
    EXPECT_TRUE(sdk.IsInitialized());
    EXPECT_EQ(sdk.ActivationCount(), 1);
    social->Initialize();
    EXPECT_EQ(sdk.ActivationCount(), 2);
    EXPECT_EQ(log.Texts(platform::LogLevel::Info),
              (std::vector<std::string>{"SocialManager.Awake()", "SocialManager.Initialize()",
                                        "SocialManager.Initialize()"}));
}

TEST(AttributionAndAds, OnlyAnnounceThatTheyAreSwitchedOff) {
    Engine engine;
    LogCapture log;
    platform::GameObject* object = platform::GameObject::Create("Off");
    object->AddComponent<services::AttributionManager>();
    object->AddComponent<services::AdManager>();
    // Two frames give a delayed start the chance to log. The full list is compared, so one more
    // info line would fail the test.
    engine.RunFrames(2);
    EXPECT_EQ(log.Texts(platform::LogLevel::Info),
              (std::vector<std::string>{"AttributionManager 無効", "AdManager無効中"}));
}

}  // namespace

/*
 * Turns a level start, fail or clear into two analytics events and a log line. The three static
 * senders differ only in the constant they hand to Send, which reads loop and level from the save
 * record at that moment. Initialize starts the SDK and is not called by the senders.
 */
#include "services/AnalyticsManager.h"

#include <fmt/format.h>

#include "persistence/SaveDataManager.h"
#include "platform/core/Log.h"
#include "platform/sdk/AnalyticsSdk.h"

namespace services {

namespace {

// What sets one kind of level event apart. In both formats {0} is the loop and {1} the level, so
// Send must pass them in that order.
struct LevelEvent {
    platform::ProgressionStatus status;
    const char* designFormat;
    const char* logFormat;
};

constexpr LevelEvent kStart{platform::ProgressionStatus::Start, "Start:Loop_{0}:Level_{1}",
                            "<color=green>[AnalyticsManager] SendGameStartEvent => "
                            "Loop_{0}:Level_{1}</color>"};
constexpr LevelEvent kFail{platform::ProgressionStatus::Fail, "Fail:Loop_{0}:Level_{1}",
                           "<color=green>[AnalyticsManager] SendGameOverEvent => "
                           "Loop_{0}:Level_{1}</color>"};
constexpr LevelEvent kComplete{platform::ProgressionStatus::Complete, "Complete:Loop_{0}:Level_{1}",
                               "<color=green>[AnalyticsManager] SendGameClearEvent => "
                               "Loop_{0}:Level_{1}</color>"};

// Without a save record there are no numbers to report, so neither event goes out. With loop 2 and
// level 5, kStart gives the progression pair "Loop_2", "Level_5" and the design event
// "Start:Loop_2:Level_5".
void Send(const LevelEvent& event) {
    const persistence::SaveData* record = persistence::SaveDataManager::SaveData();
    if (record == nullptr) {
        platform::Log::Warning("[AnalyticsManager] level event skipped: there is no save record");
        return;
    }
    const int32_t loop = record->LoopCount;
    const int32_t level = record->StageLevel;
    platform::AnalyticsSdk& sdk = platform::AnalyticsSdk::Current();
    sdk.AddProgressionEvent(event.status, fmt::format("Loop_{0}", loop),
                            fmt::format("Level_{0}", level));
    // The format comes from a struct member, not a literal, so fmt cannot check it at compile time
    // and needs fmt::runtime.
    sdk.AddDesignEvent(fmt::format(fmt::runtime(event.designFormat), loop, level));
    platform::Log::Info(event.logFormat, loop, level);
}

}  // namespace

void AnalyticsManager::Initialize() {
    platform::Log::Info("AnalyticsManager.Initialize()");
    platform::AnalyticsSdk::Current().Initialize();
}

void AnalyticsManager::SendGameStartEvent() {
    Send(kStart);
}

void AnalyticsManager::SendGameOverEvent() {
    Send(kFail);
}

void AnalyticsManager::SendGameClearEvent() {
    Send(kComplete);
}

}  // namespace services

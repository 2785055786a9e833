/*
 * Sends preset numbers to the haptics module and reads them back from its request history and from
 * the debug log. The module is fetched from an engine, and the history belongs to that engine. No
 * rumble device is needed, since what is checked is the record and not the effect.
 */
#include "platform/sdk/Haptics.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/LogCapture.h"

namespace {

using platform::Haptics;

class HapticsTest : public ::testing::Test {
protected:
    // The messages under test are logged at Debug, so the threshold is lowered before each test.
    // The level is set through static calls, so the old one is saved here and put back in
    // TearDown.
    void SetUp() override {
        previousLevel = platform::Log::MinimumLevel();
        platform::Log::SetMinimumLevel(platform::LogLevel::Debug);
    }
    void TearDown() override { platform::Log::SetMinimumLevel(previousLevel); }

    platform::LogLevel previousLevel = platform::LogLevel::Info;
    platform::Engine engine;
};

TEST_F(HapticsTest, RecordsAndLogsEveryRequestKnownOrNot) {
    platform::LogCapture log;
    Haptics& haptics = engine.GetModule<Haptics>();
    haptics.Play(5);
    haptics.Play(-1);
    haptics.Play(9);
    haptics.Play(0);
    // Presets without a pattern stay in the history too, in call order.
    EXPECT_EQ(haptics.Requests(), (std::vector<int32_t>{5, -1, 9, 0}));
    EXPECT_EQ(
        log.Texts(platform::LogLevel::Debug),
        (std::vector<std::string>{
            "Haptics: preset 5 (MediumImpact)", "Haptics: preset -1 has no pattern; nothing played",
            "Haptics: preset 9 has no pattern; nothing played", "Haptics: preset 0 (Selection)"}));
}

TEST_F(HapticsTest, WithoutADeviceRequestNoRumbleDeviceIsOpened) {
    EXPECT_FALSE(Haptics::DeviceRequested());
    EXPECT_FALSE(engine.GetModule<Haptics>().HasRumbleDevice());
}

TEST_F(HapticsTest, KeepsOnlyTheLatestRequests) {
    Haptics& haptics = engine.GetModule<Haptics>();
    // Ten requests more than the history holds push out those of i = 0 to 9. The oldest one left
    // is i = 10, preset 10 % 9 = 1, and the newest is i = total - 1.
    const int total = static_cast<int>(Haptics::HistoryLength) + 10;
    for (int i = 0; i < total; ++i) {
        haptics.Play(i % 9);
    }
    ASSERT_EQ(haptics.Requests().size(), Haptics::HistoryLength);
    EXPECT_EQ(haptics.Requests().front(), 10 % 9);
    EXPECT_EQ(haptics.Requests().back(), (total - 1) % 9);
}

TEST(HapticsEngineTest, EachEngineKeepsItsOwnRequests) {
    platform::Engine first;
    first.GetModule<Haptics>().Play(1);
    // Created while the first engine is still alive, so a history shared between engines would
    // show up here.
    platform::Engine second;
    EXPECT_TRUE(second.GetModule<Haptics>().Requests().empty());
}

}  // namespace

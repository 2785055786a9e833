/*
 * Checks that vibration presets arrive at the engine's haptics module as plain numbers, in the
 * order played, and that nothing arrives while the switch is off. The switch is static state
 * shared by all tests, while the recorded requests belong to one engine.
 */
#include "audio/Vibration.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/sdk/Haptics.h"

namespace {

using audio::Vibration;
using Preset = audio::Vibration::PresetType;

class VibrationTest : public ::testing::Test {
protected:
    // The switch outlasts the fixture's engine, so a test that leaves it off would silence those
    // after it.
    void TearDown() override { Vibration::SetIsEnableVibration(true); }

    const std::vector<int32_t>& Requests() {
        return engine.GetModule<platform::Haptics>().Requests();
    }

    platform::Engine engine;
};

TEST_F(VibrationTest, SwitchedOffNothingReachesTheHapticsLibrary) {
    Vibration::SetIsEnableVibration(false);
    Vibration::Play(Preset::MediumImpact);
    Vibration::Play(Preset::Failure);
    EXPECT_FALSE(Vibration::IsEnableVibration());
    EXPECT_TRUE(Requests().empty());
}

TEST_F(VibrationTest, PresetsReachTheHapticsLibraryAsTheirNumbersNoneIncluded) {
    Vibration::SetIsEnableVibration(true);
    Vibration::Play(Preset::MediumImpact);
    Vibration::Play(Preset::Success);
    Vibration::Play(Preset::Failure);
    Vibration::Play(Preset::None);
    Vibration::Play(Preset::SoftImpact);
    // None is passed on as -1 rather than dropped.
    EXPECT_EQ(Requests(), (std::vector<int32_t>{5, 1, 3, -1, 8}));
}

TEST_F(VibrationTest, TheSwitchOutlivesTheEngine) {
    Vibration::SetIsEnableVibration(false);
    platform::Engine next;
    Vibration::Play(Preset::Success);
    EXPECT_TRUE(next.GetModule<platform::Haptics>().Requests().empty());
}

}  // namespace

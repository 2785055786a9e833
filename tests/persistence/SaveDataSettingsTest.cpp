/*
 * Applies the switches of a SaveData record to the sound manager and the vibration state, and
 * reads the effect back from playing sources and the static flag; nothing is saved or loaded here.
 */
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "audio/KivSoundManager.h"
#include "audio/Vibration.h"
#include "persistence/SaveData.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace persistence {
namespace {

using audio::KivSoundManager;

TEST(SaveDataSettings, SoundSwitchesSetTheMasterVolumeOfTheirChannel) {
    platform::Engine engine;
    platform::GameObject::Create("KivSoundManager")->AddComponent<KivSoundManager>();
    const auto clip = std::make_shared<const platform::AudioClip>(
        "Tone", std::vector<float>(1000, 0.25f), 1000, 1);
    KivSoundManager::InitializeSE({clip});
    KivSoundManager::InitializeBGM({clip});
    // Looping sounds at half volume: their sources show the master volume as it changes.
    const auto se = KivSoundManager::GetSEParam(KivSoundManager::PlaySE(0, true, 0.5f));
    const auto bgm = KivSoundManager::GetBGMParam(KivSoundManager::PlayBGM(0, true, true, 0.5f));
    // Both sounds must be playing, since the loop below reads their sources.
    ASSERT_TRUE(se && bgm);

    struct Case {
        bool se;
        bool bgm;
    };
    // The switches differ in the first two cases, so crossed channels would show; the last case
    // turns both on again after silence.
    for (const Case c :
         {Case{false, true}, Case{true, false}, Case{false, false}, Case{true, true}}) {
        SCOPED_TRACE(testing::Message() << "SE " << c.se << ", BGM " << c.bgm);
        SaveData record;
        record.IsEnableSE = c.se;
        record.IsEnableBGM = c.bgm;
        record.SetupSoundSetting();
        // Sound volume times master volume: 0.5 x 1 when on, 0.5 x 0 when off.
        EXPECT_FLOAT_EQ(se->PlaySource->Volume(), c.se ? 0.5f : 0.0f);
        EXPECT_FLOAT_EQ(bgm->PlaySource->Volume(), c.bgm ? 0.5f : 0.0f);
    }
}

TEST(SaveDataSettings, VibrationSwitchIsApplied) {
    SaveData record;
    // Off comes first, so a flag that starts out on cannot pass by itself.
    record.IsVibration = false;
    record.SetupVibrationSetting();
    EXPECT_FALSE(audio::Vibration::IsEnableVibration());
    record.IsVibration = true;
    record.SetupVibrationSetting();
    EXPECT_TRUE(audio::Vibration::IsEnableVibration());
}

}  // namespace
}  // namespace persistence

/*
 * Checks the sound manager through its static calls, with an engine stepping frames so that clips
 * and fades run on without real waiting. A play call returns a handle, the handle looks up an
 * entry, and the entry leads to the source whose volume, clip and playing state are compared.
 * Stopping a sound or letting it finish does not remove its entry at once: that happens while a
 * frame runs, so the tests step the engine before they expect an entry to go or a carrier to be
 * free again. The last test makes the same kind of calls with no manager present.
 */
#include "audio/KivSoundManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/LogCapture.h"
#include "platform/core/Transform.h"

namespace {

using audio::KivSoundManager;
using platform::AudioSource;

// The length of a clip is its sample count divided by the rate: 0.5 seconds at 1000 gives 500
// samples. The cast cuts off any fraction, but the lengths used here all come out whole.
std::shared_ptr<const platform::AudioClip> MakeClip(const char* name, double seconds) {
    constexpr int rate = 1000;
    return std::make_shared<const platform::AudioClip>(
        name, std::vector<float>(static_cast<std::size_t>(seconds * rate), 0.1f), rate, 1);
}

class KivSoundManagerTest : public ::testing::Test {
protected:
    // The component has to exist before the two tables are handed over, because without an
    // instance those calls only log a warning. An id is a position in its list, so effect 0 lasts
    // half a second, 1 a full second and 2 a quarter.
    void SetUp() override {
        managerObject = platform::GameObject::Create("SoundManager");
        manager = managerObject->AddComponent<KivSoundManager>();
        KivSoundManager::InitializeSE(
            {MakeClip("Short", 0.5), MakeClip("Second", 1.0), MakeClip("Quarter", 0.25)});
        KivSoundManager::InitializeBGM({MakeClip("Tune", 2.0)});
    }

    // The source an entry plays on, or null.
    static AudioSource* SourceOf(const std::optional<KivSoundManager::PlayParam>& param) {
        // The pointer does not belong to the optional, so it may be used after a temporary entry
        // passed in here is gone.
        return param ? param->PlaySource.Get() : nullptr;
    }
    // Children are listed whether active or not, so a reused carrier leaves this list unchanged
    // and a new one adds a name. That is how the tests tell the two apart.
    std::vector<std::string> CarrierNames() const {
        std::vector<std::string> names;
        for (const platform::Transform* child : managerObject->transform().Children()) {
            names.push_back(child->gameObject().Name());
        }
        return names;
    }

    // The engine is built before SetUp creates anything in it. The two pointers below are borrowed
    // and the fixture never deletes them.
    platform::Engine engine;
    platform::GameObject* managerObject = nullptr;
    KivSoundManager* manager = nullptr;
};

// Effects and music count separately: two effects take handles 1 and 2, yet the first music gets 1
// again. Carrier names count from 0, also per category.
TEST_F(KivSoundManagerTest, HandlesStartAtOneAndCountPerCategory) {
    EXPECT_EQ(KivSoundManager::PlaySE(0, false, 1.0f), 1);
    EXPECT_EQ(KivSoundManager::PlaySE(2, false, 1.0f), 2);
    EXPECT_EQ(KivSoundManager::PlayBGM(0, true, false, 1.0f), 1);
    EXPECT_EQ(CarrierNames(),
              (std::vector<std::string>{"SESource_0", "SESource_1", "BGMSource_0"}));
}

// A repeat within one frame returns -1 and uses up no handle, so the other effect gets 2 and the
// repeat in the next frame gets 3. The clip lasts 60 frames and is still playing after one, so the
// repeat needs a carrier of its own, the third.
TEST_F(KivSoundManagerTest, TheSameEffectStartsOncePerFrameAndOverlapsOnASecondCarrier) {
    const int32_t first = KivSoundManager::PlaySE(1, false, 1.0f);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(KivSoundManager::PlaySE(1, false, 1.0f), -1);
    EXPECT_EQ(manager->SePlayParams().size(), 1u);
    EXPECT_EQ(KivSoundManager::PlaySE(0, false, 1.0f), 2) << "another effect is not suppressed";

    engine.RunFrames(1);
    const int32_t second = KivSoundManager::PlaySE(1, false, 1.0f);
    EXPECT_EQ(second, 3);
    AudioSource* overlapping = SourceOf(KivSoundManager::GetSEParam(second));
    ASSERT_NE(overlapping, nullptr);
    EXPECT_EQ(overlapping->gameObject().Name(), "SESource_2");
    EXPECT_TRUE(overlapping->IsPlaying());
    EXPECT_TRUE(SourceOf(KivSoundManager::GetSEParam(first))->IsPlaying());
}

// The number in the name follows the carriers already made, not the handle, which is 2 here.
TEST_F(KivSoundManagerTest, TheSecondCarrierIsSESource1) {
    KivSoundManager::PlaySE(1, false, 1.0f);
    engine.RunFrames(1);
    const int32_t again = KivSoundManager::PlaySE(1, false, 1.0f);
    EXPECT_EQ(SourceOf(KivSoundManager::GetSEParam(again))->gameObject().Name(), "SESource_1");
}

// An id is unknown when it lies outside the table, like 2 and -1, or when its slot holds null,
// like 1. The refusal comes before a handle or carrier is taken, so the next valid effect still
// gets handle 1.
TEST_F(KivSoundManagerTest, AnUnknownIdLogsItAndUsesUpNothing) {
    KivSoundManager::InitializeSE({MakeClip("Only", 1.0), nullptr});
    platform::LogCapture log;
    EXPECT_EQ(KivSoundManager::PlaySE(2, false, 1.0f), -1);
    EXPECT_EQ(KivSoundManager::PlaySE(1, false, 1.0f), -1);
    EXPECT_EQ(KivSoundManager::PlayBGM(-1, true, false, 1.0f), -1);
    EXPECT_EQ(log.Texts(platform::LogLevel::Error),
              (std::vector<std::string>{"[KivSoundManager]PlaySEInner : 不明なID -> 2",
                                        "[KivSoundManager]PlaySEInner : 不明なID -> 1",
                                        "[KivSoundManager]PlayBGMInner : 不明なID -> -1"}));
    EXPECT_TRUE(manager->SePlayParams().empty());
    EXPECT_TRUE(CarrierNames().empty());
    EXPECT_EQ(KivSoundManager::PlaySE(0, false, 1.0f), 1);
}

// Unlike an unknown id, this refusal is silent, and it takes no handle either.
TEST_F(KivSoundManagerTest, EffectsSwitchedOffRefuseToStart) {
    KivSoundManager::SetMasterVolumeSe(0.0f);
    platform::LogCapture log;
    EXPECT_EQ(KivSoundManager::PlaySE(0, false, 1.0f), -1);
    EXPECT_TRUE(manager->SePlayParams().empty());
    EXPECT_TRUE(log.Lines().empty());
    KivSoundManager::SetMasterVolumeSe(1.0f);
    EXPECT_EQ(KivSoundManager::PlaySE(0, false, 1.0f), 1);
}

TEST_F(KivSoundManagerTest, MusicSwitchedOffWhilePlayingRunsOnMuted) {
    const int32_t music = KivSoundManager::PlayBGM(0, true, false, 1.0f);
    AudioSource* source = SourceOf(KivSoundManager::GetBGMParam(music));
    KivSoundManager::SetMasterVolumeBgm(0.0f);
    // At 60 frames a second this is 2.5 seconds, longer than the 2 second tune, so the music has
    // also looped while muted.
    engine.RunFrames(150);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_EQ(source->Volume(), 0.0f);
    // The call is forced, so music already playing cannot be the reason for the refusal; only the
    // switch can.
    EXPECT_EQ(KivSoundManager::PlayBGM(0, true, true, 1.0f), -1) << "no new music while off";
    KivSoundManager::SetMasterVolumeBgm(1.0f);
    EXPECT_EQ(source->Volume(), 1.0f);
}

// The source plays at its own volume times the master: 0.5 * 0.5 = 0.25. The entry keeps the
// unscaled 0.5, which is why the sound comes back at the right level after the master has been at
// 0.
TEST_F(KivSoundManagerTest, VolumesFollowTheMasterVolume) {
    const int32_t handle = KivSoundManager::PlaySE(0, true, 0.5f);
    AudioSource* source = SourceOf(KivSoundManager::GetSEParam(handle));
    EXPECT_EQ(source->Volume(), 0.5f);
    KivSoundManager::SetMasterVolumeSe(0.5f);
    EXPECT_EQ(source->Volume(), 0.25f);
    KivSoundManager::SetMasterVolumeSe(0.0f);
    EXPECT_EQ(source->Volume(), 0.0f);
    KivSoundManager::SetMasterVolumeSe(1.0f);
    EXPECT_EQ(source->Volume(), 0.5f);
    EXPECT_EQ(KivSoundManager::GetSEParam(handle)->Volume, 0.5f);
}

// Forcing does not replace the music that is playing: the old entry stays and both sources sound
// together. The refused call in between takes no handle, so the forced one gets 2.
TEST_F(KivSoundManagerTest, MusicAlreadyPlayingStartsAgainOnlyWhenForced) {
    EXPECT_EQ(KivSoundManager::PlayBGM(0, true, false, 1.0f), 1);
    engine.RunFrames(1);
    EXPECT_EQ(KivSoundManager::PlayBGM(0, true, false, 1.0f), -1);
    EXPECT_EQ(KivSoundManager::PlayBGM(0, true, true, 1.0f), 2);
    ASSERT_EQ(manager->BgmPlayParams().size(), 2u);
    for (const KivSoundManager::PlayParam& param : manager->BgmPlayParams()) {
        EXPECT_TRUE(param.PlaySource->IsPlaying());
    }
    EXPECT_EQ(CarrierNames(), (std::vector<std::string>{"BGMSource_0", "BGMSource_1"}));
}

// Music is refused as long as its entry exists, even though its source is already silent. The next
// frame drops the entry, switches the carrier off and clears its clip; only then can the same
// carrier be taken again, under a new handle.
TEST_F(KivSoundManagerTest, StoppedMusicCountsAsPlayingUntilReclaimedThenReusesItsCarrier) {
    const int32_t first = KivSoundManager::PlayBGM(0, true, false, 1.0f);
    AudioSource* carrier = SourceOf(KivSoundManager::GetBGMParam(first));
    KivSoundManager::StopBgmAll(0.0f);
    EXPECT_FALSE(carrier->IsPlaying());
    EXPECT_EQ(KivSoundManager::PlayBGM(0, true, false, 1.0f), -1);

    engine.RunFrames(1);
    EXPECT_FALSE(carrier->gameObject().ActiveSelf());
    EXPECT_EQ(carrier->Clip(), nullptr);
    const int32_t second = KivSoundManager::PlayBGM(0, true, false, 1.0f);
    EXPECT_EQ(second, 2);
    EXPECT_EQ(SourceOf(KivSoundManager::GetBGMParam(second)), carrier);
    EXPECT_TRUE(carrier->IsPlaying());
    EXPECT_EQ(CarrierNames(), std::vector<std::string>{"BGMSource_0"});
}

// Two seconds are 120 frames, so 30 frames leave 0.75 and 60 leave 0.5. One frame changes the
// volume by about 0.008, which the tolerance of 0.01 covers. The last 61 frames go one past the
// end, and one more frame drops the entry.
TEST_F(KivSoundManagerTest, AFadeLowersTheMusicLinearlyOverItsTimeThenStopsIt) {
    const int32_t music = KivSoundManager::PlayBGM(0, true, false, 1.0f);
    AudioSource* source = SourceOf(KivSoundManager::GetBGMParam(music));
    KivSoundManager::StopBgmAll(2.0f);
    engine.RunFrames(30);
    EXPECT_NEAR(source->Volume(), 0.75f, 0.01f);
    engine.RunFrames(30);
    EXPECT_NEAR(source->Volume(), 0.5f, 0.01f);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_EQ(KivSoundManager::PlayBGM(0, true, false, 1.0f), -1) << "still playing while fading";
    engine.RunFrames(61);
    EXPECT_EQ(source->Volume(), 0.0f);
    EXPECT_FALSE(source->IsPlaying());
    engine.RunFrames(1);
    EXPECT_TRUE(manager->BgmPlayParams().empty());
}

// The fade is cut short with 90 of its 120 frames to go. If it lived on in the carrier it would
// lower and stop the new music, so the test runs 120 more frames and expects full volume.
TEST_F(KivSoundManagerTest, AnInterruptedFadeDoesNotReachMusicThatReusesItsCarrier) {
    const int32_t first = KivSoundManager::PlayBGM(0, true, false, 1.0f);
    AudioSource* carrier = SourceOf(KivSoundManager::GetBGMParam(first));
    KivSoundManager::StopBgmAll(2.0f);
    engine.RunFrames(30);
    KivSoundManager::StopBgmAll(0.0f);
    engine.RunFrames(1);
    const int32_t second = KivSoundManager::PlayBGM(0, true, false, 1.0f);
    ASSERT_EQ(SourceOf(KivSoundManager::GetBGMParam(second)), carrier);
    engine.RunFrames(120);
    EXPECT_TRUE(carrier->IsPlaying());
    EXPECT_EQ(carrier->Volume(), 1.0f);
}

TEST_F(KivSoundManagerTest, FinishedOneShotsAreReclaimedAndTheirCarrierReused) {
    const int32_t shot = KivSoundManager::PlaySE(0, false, 1.0f);  // half a second
    const int32_t loop = KivSoundManager::PlaySE(2, true, 1.0f);
    AudioSource* carrier = SourceOf(KivSoundManager::GetSEParam(shot));
    // The clip ends after 30 frames: at 29 the entry must still be there, at 31 it must be gone.
    engine.RunFrames(29);
    EXPECT_TRUE(KivSoundManager::GetSEParam(shot).has_value());
    engine.RunFrames(2);
    EXPECT_FALSE(KivSoundManager::GetSEParam(shot).has_value());
    EXPECT_FALSE(carrier->gameObject().ActiveSelf());
    EXPECT_EQ(carrier->Clip(), nullptr);

    engine.RunFrames(120);
    ASSERT_TRUE(KivSoundManager::GetSEParam(loop).has_value()) << "a loop plays until stopped";
    const int32_t next = KivSoundManager::PlaySE(1, false, 1.0f);
    EXPECT_EQ(SourceOf(KivSoundManager::GetSEParam(next)), carrier);

    KivSoundManager::StopSeFromUniqueId(loop);
    // No sound has handle 99. The call must leave the others alone, which the check on the last
    // effect confirms.
    KivSoundManager::StopSeFromUniqueId(99);
    engine.RunFrames(1);
    EXPECT_FALSE(KivSoundManager::GetSEParam(loop).has_value());
    EXPECT_TRUE(KivSoundManager::GetSEParam(next).has_value());
}

// The two effects have different ids, so both may start in the same frame. Music must come through
// untouched.
TEST_F(KivSoundManagerTest, StopSeAllStopsEveryEffectAndTheNextStepDropsThem) {
    KivSoundManager::PlaySE(0, true, 1.0f);
    KivSoundManager::PlaySE(1, false, 1.0f);
    KivSoundManager::PlayBGM(0, true, false, 1.0f);
    KivSoundManager::StopSeAll();
    EXPECT_EQ(manager->SePlayParams().size(), 2u);
    for (const KivSoundManager::PlayParam& param : manager->SePlayParams()) {
        EXPECT_FALSE(param.PlaySource->IsPlaying());
    }
    engine.RunFrames(1);
    EXPECT_TRUE(manager->SePlayParams().empty());
    EXPECT_EQ(manager->BgmPlayParams().size(), 1u);
}

TEST_F(KivSoundManagerTest, ASourceDestroyedByOthersLosesItsEntryAtTheNextStep) {
    const int32_t handle = KivSoundManager::PlaySE(0, true, 1.0f);
    platform::Destroy(SourceOf(KivSoundManager::GetSEParam(handle)));
    engine.RunFrames(1);  // freed at the end of this frame
    // The source is freed only at the end of the frame, so its entry may still be listed here.
    // Both calls have to cope with an entry whose source no longer exists.
    KivSoundManager::SetMasterVolumeSe(0.5f);
    KivSoundManager::StopSeFromUniqueId(handle);
    engine.RunFrames(1);
    EXPECT_TRUE(manager->SePlayParams().empty());
}

// Entries go at once and the source is destroyed by the next frame, but its carrier object stays
// behind without one. The next effect therefore gets a new carrier, numbered from 0 again, which
// gives two children of the same name, while the handles carry on at 2.
TEST_F(KivSoundManagerTest, InitializingASideGivesUpItsSourcesButKeepsItsCarriersAndHandles) {
    const int32_t handle = KivSoundManager::PlaySE(0, true, 1.0f);
    AudioSource* old = SourceOf(KivSoundManager::GetSEParam(handle));
    // The raw pointer dangles once the source is destroyed; the Ref turns false instead and can
    // still be asked.
    platform::Ref<AudioSource> oldRef(old);
    KivSoundManager::InitializeSE({MakeClip("New", 1.0)});
    EXPECT_TRUE(manager->SePlayParams().empty());
    engine.RunFrames(1);
    EXPECT_FALSE(oldRef);
    EXPECT_EQ(CarrierNames(), std::vector<std::string>{"SESource_0"});

    EXPECT_EQ(KivSoundManager::PlaySE(0, false, 1.0f), 2);
    EXPECT_EQ(CarrierNames(), (std::vector<std::string>{"SESource_0", "SESource_0"}));
    EXPECT_EQ(KivSoundManager::PlaySE(1, false, 1.0f), -1) << "the old table is gone";
}

TEST(KivSoundManagerNoInstanceTest, EveryOperationAnswersNothing) {
    platform::Engine engine;
    platform::LogCapture log;
    KivSoundManager::InitializeSE({});
    KivSoundManager::SetMasterVolumeBgm(0.0f);
    EXPECT_EQ(KivSoundManager::PlaySE(0, false, 1.0f), -1);
    EXPECT_EQ(KivSoundManager::PlayBGM(0, true, true, 1.0f), -1);
    KivSoundManager::StopSeAll();
    KivSoundManager::StopBgmAll(1.0f);
    KivSoundManager::StopBgmFromUniqueId(1);
    EXPECT_FALSE(KivSoundManager::GetSEParam(1).has_value());
    EXPECT_FALSE(KivSoundManager::GetBGMParam(1).has_value());
    // The nine manager calls above account for the nine warnings, so adding or removing a call
    // changes this number.
    EXPECT_EQ(log.Texts(platform::LogLevel::Warning).size(), 9u);
    EXPECT_TRUE(log.Contains("KivSoundManageris nothing"));
}

}  // namespace

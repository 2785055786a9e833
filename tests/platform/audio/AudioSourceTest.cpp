/*
 * Checks sound clips, the component that plays them and the system behind it, with the simulated
 * backend standing in for a sound device. The fixture owns an Engine, and a test gives a source a
 * clip, calls Play and steps frames of 1/60 s, so playing times can be stated as frame counts.
 * Unlike an animator state, a sound already advances in the first frame after Play. Stopping,
 * refusing and changing the clip show at once, whereas running out is seen only after a frame.
 */
#include "platform/audio/AudioSource.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/SimulatedAudioBackend.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/LogCapture.h"
#include "platform/core/Time.h"

namespace {

using platform::AudioClip;
using platform::AudioSource;

// A clip of `seconds` of a quiet constant signal at 1 kHz sampling.
std::shared_ptr<const AudioClip> MakeClip(double seconds, int rate = 1000) {
    return std::make_shared<const AudioClip>(
        "Test", std::vector<float>(static_cast<std::size_t>(seconds * rate), 0.25f), rate, 1);
}

class AudioSourceTest : public ::testing::Test {
protected:
    AudioSource* MakeSource(std::shared_ptr<const AudioClip> clip) {
        platform::GameObject* object = platform::GameObject::Create("Speaker");
        auto* source = object->AddComponent<AudioSource>();
        source->SetClip(std::move(clip));
        return source;
    }

    // Constructed before each test body and destroyed after it, so the sources made by MakeSource
    // always have a running engine and no test inherits another's voices.
    platform::Engine engine;
};

TEST(AudioClipTest, LengthIsFramesOverRate) {
    const AudioClip stereo("Stereo", std::vector<float>(44100, 0.0f), 22050, 2);
    // Two channels share the 44100 samples, leaving 22050 frames, which last 1 s at a rate of
    // 22050.
    EXPECT_EQ(stereo.FrameCount(), 22050u);
    EXPECT_FLOAT_EQ(stereo.Length(), 1.0f);
}

TEST(AudioClipTest, RefusesMalformedSamples) {
    EXPECT_THROW(AudioClip("Rate", {0.0f}, 0, 1), std::invalid_argument);
    // Three samples on three channels would make a whole frame, so the channel count alone is
    // refused here. In the next line two channels are fine, but three samples leave half a frame
    // over.
    EXPECT_THROW(AudioClip("Channels", {0.0f, 0.0f, 0.0f}, 8000, 3), std::invalid_argument);
    EXPECT_THROW(AudioClip("Frames", {0.0f, 0.0f, 0.0f}, 8000, 2), std::invalid_argument);
}

TEST_F(AudioSourceTest, WithoutADeviceRequestTheSimulatedBackendIsUsed) {
    EXPECT_EQ(engine.GetModule<platform::AudioSystem>().BackendKind(),
              platform::AudioBackend::Kind::Simulated);
}

TEST_F(AudioSourceTest, AOneShotPlaysForItsClipsLengthInFrames) {
    AudioSource* source = MakeSource(MakeClip(1.0));
    source->Play();
    EXPECT_TRUE(source->IsPlaying());
    engine.RunFrames(59);
    EXPECT_TRUE(source->IsPlaying());
    // Time moves by one frame per step from the start, so it is 59/60 here. The 60th frame reaches
    // the clip's end, which stops the source and sets the time back to 0.
    EXPECT_NEAR(source->PlaybackTime(), 59.0 / 60.0, 1e-4);
    engine.RunFrames(1);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(source->PlaybackTime(), 0.0);
}

TEST_F(AudioSourceTest, PitchScalesThePlayingTime) {
    AudioSource* source = MakeSource(MakeClip(1.0));
    source->SetPitch(2.0f);
    source->Play();
    // At pitch 2 the 1 s clip lasts 0.5 s, or 30 frames.
    engine.RunFrames(29);
    EXPECT_TRUE(source->IsPlaying());
    engine.RunFrames(1);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, SoundRunsInRealTimeWhateverTheTimeScale) {
    AudioSource* source = MakeSource(MakeClip(0.5));
    // With a scale of 0 any time taken from the scaled clock would stand still. The 0.5 s clip
    // still ends after 30 frames, so the sound has to follow unscaled time.
    platform::Time::SetTimeScale(0.0f);
    source->Play();
    engine.RunFrames(30);
    EXPECT_FALSE(source->IsPlaying());
    // The scale is set through a static call and isn't part of the fixture, so the test puts it
    // back to 1 itself.
    platform::Time::SetTimeScale(1.0f);
}

TEST_F(AudioSourceTest, ALoopingSourcePlaysOnAndWrapsAround) {
    AudioSource* source = MakeSource(MakeClip(0.5));
    source->SetLoop(true);
    source->Play();
    engine.RunFrames(45);
    EXPECT_TRUE(source->IsPlaying());
    // 45 frames are 0.75 s. One pass of 0.5 s is taken off, so the reported time is the position
    // inside the clip and not the total played.
    EXPECT_NEAR(source->PlaybackTime(), 0.25, 1e-4);
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, PlayRestartsFromTheBeginning) {
    AudioSource* source = MakeSource(MakeClip(1.0));
    source->Play();
    engine.RunFrames(40);
    source->Play();
    // 80 frames in all are longer than the 1 s clip. Had the second Play let the first run on, the
    // source would have stopped by now.
    engine.RunFrames(40);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_NEAR(source->PlaybackTime(), 40.0 / 60.0, 1e-4);
}

TEST_F(AudioSourceTest, ChangingTheClipStopsAndNoClipPlaysNothing) {
    AudioSource* source = MakeSource(MakeClip(1.0));
    source->Play();
    source->SetClip(MakeClip(2.0));
    EXPECT_FALSE(source->IsPlaying());
    source->SetClip(nullptr);
    // Playing without a clip is allowed and simply has no effect.
    source->Play();
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, DeactivatingTheObjectStopsAndAnInactiveSourceRefusesToPlay) {
    AudioSource* source = MakeSource(MakeClip(1.0));
    source->Play();
    source->gameObject().SetActive(false);
    EXPECT_FALSE(source->IsPlaying());

    platform::LogCapture log;
    source->Play();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_TRUE(log.Contains("AudioSource on 'Speaker' cannot play while disabled or inactive"));

    source->gameObject().SetActive(true);
    source->SetEnabled(false);
    // The object is active again here, so it is the disabled component alone that makes Play
    // refuse.
    source->Play();
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, SettingsAreClampedToWhatABackendCanPlay) {
    AudioSource* source = MakeSource(MakeClip(1.0));
    source->SetVolume(1.5f);
    EXPECT_EQ(source->Volume(), 1.0f);
    source->SetVolume(-0.5f);
    EXPECT_EQ(source->Volume(), 0.0f);
    source->SetPitch(0.0f);
    // A pitch of 0 would never reach the end of a clip, so it is raised to the smallest allowed
    // value.
    EXPECT_EQ(source->Pitch(), AudioSource::MinimumPitch);
    source->SetSpatialBlend(2.0f);
    EXPECT_EQ(source->SpatialBlend(), 1.0f);
}

TEST_F(AudioSourceTest, SourcesSetUpBeforeTheirFirstPlayKeepTheirSettings) {
    AudioSource* source = MakeSource(MakeClip(1.0));
    source->SetLoop(true);
    source->SetPitch(0.5f);
    // Loop and pitch were set while nothing was playing, so Play has to hand them on to the voice
    // it starts.
    source->Play();
    engine.RunFrames(150);  // 2.5 s at half speed: a quarter into the second round
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_NEAR(source->PlaybackTime(), 0.25, 1e-3);
}

TEST_F(AudioSourceTest, TheBackendCanOnlyBeReplacedWhileNoSourceHoldsAVoice) {
    auto& system = engine.GetModule<platform::AudioSystem>();
    AudioSource* source = MakeSource(MakeClip(1.0));
    source->Play();
    EXPECT_FALSE(system.UseBackend(std::make_unique<platform::SimulatedAudioBackend>("other")));
    platform::Destroy(&source->gameObject());
    // Destroying the object is followed by a frame before the second try, and by then the source
    // has given its voice back.
    engine.RunFrames(1);
    EXPECT_TRUE(system.UseBackend(std::make_unique<platform::SimulatedAudioBackend>("other")));
}

// Works without the fixture because the level and the capture have to be in place before the
// engine is constructed. Asking for the module twice and running frames must not log the line
// again.
TEST(AudioSystemTest, LogsItsBackendOnceAtDebugLevel) {
    const platform::LogLevel previous = platform::Log::MinimumLevel();
    platform::Log::SetMinimumLevel(platform::LogLevel::Debug);
    platform::LogCapture log;
    {
        platform::Engine engine;
        engine.GetModule<platform::AudioSystem>();
        engine.GetModule<platform::AudioSystem>();
        engine.RunFrames(2);
    }
    platform::Log::SetMinimumLevel(previous);
    std::vector<std::string> backendLines;
    for (const std::string& text : log.Texts(platform::LogLevel::Debug)) {
        if (text.starts_with("Audio backend")) {
            backendLines.push_back(text);
        }
    }
    EXPECT_EQ(backendLines,
              std::vector<std::string>{"Audio backend: simulated (no sound device requested)"});
}

}  // namespace

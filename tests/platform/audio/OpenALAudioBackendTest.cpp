/*
 * Tests the OpenAL backend in two ways. The fixture hands a loopback backend to the engine's audio
 * system, plays a sine on an AudioSource, runs frames and measures the level of the mixed samples.
 * The last test opens the default device while standard error is redirected to a file, then checks
 * that the file stayed empty.
 */
#include "platform/audio/OpenALAudioBackend.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/files/TemporaryDirectory.h"

namespace {

using platform::AudioClip;
using platform::AudioSource;
using platform::OpenALAudioBackend;

constexpr int Rate = 48000;

// Half a second of a 440 Hz sine at the loopback's own rate.
std::shared_ptr<const AudioClip> MakeTone(double seconds = 0.5) {
    std::vector<float> samples(static_cast<std::size_t>(seconds * Rate));
    for (std::size_t i = 0; i < samples.size(); ++i) {
        // The 0.5 amplitude gives an RMS of about 0.35 for the clip itself, well above the 0.1 the
        // tests take as audible.
        samples[i] = 0.5f * std::sin(6.2831853f * 440.0f * static_cast<float>(i) / Rate);
    }
    return std::make_shared<const AudioClip>("Tone", std::move(samples), Rate, 1);
}

// Takes the interleaved buffer as a whole, so both channels count towards one level. An empty
// buffer gives 0 instead of dividing by zero.
float Rms(const std::vector<float>& samples) {
    double sum = 0.0;
    for (float s : samples) {
        sum += static_cast<double>(s) * s;
    }
    return samples.empty() ? 0.0f : static_cast<float>(std::sqrt(sum / samples.size()));
}

// The real OpenAL mixer, run in game time through a loopback device: each frame mixes exactly
// that frame's samples, so what was heard can be measured without a sound card or a clock.
class AudioOpenALLoopbackTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::unique_ptr<OpenALAudioBackend> loopback = OpenALAudioBackend::OpenLoopback(Rate);
        if (loopback == nullptr) {
            GTEST_SKIP() << "this OpenAL has no loopback devices";
        }
        // Take the raw pointer before the move below empties the unique_ptr. Ownership passes to
        // the audio system, so this pointer must not be deleted here.
        backend = loopback.get();
        ASSERT_TRUE(engine.GetModule<platform::AudioSystem>().UseBackend(std::move(loopback)));
        source = platform::GameObject::Create("Speaker")->AddComponent<AudioSource>();
    }

    platform::Engine engine;
    OpenALAudioBackend* backend = nullptr;
    AudioSource* source = nullptr;
};

TEST_F(AudioOpenALLoopbackTest, MixesOneFramesSamplesPerFrame) {
    engine.RunFrames(1);
    // Two interleaved channels of 48000 / 60 = 800 samples make 1600 floats.
    EXPECT_EQ(backend->MixedSamples().size(), 2u * Rate / 60);
    EXPECT_EQ(Rms(backend->MixedSamples()), 0.0f);
}

TEST_F(AudioOpenALLoopbackTest, AOneShotIsHeardForItsLengthThenStops) {
    source->SetClip(MakeTone(0.5));
    source->Play();
    EXPECT_TRUE(source->IsPlaying());
    engine.RunFrames(1);
    EXPECT_GT(Rms(backend->MixedSamples()), 0.1f);
    // 1 + 28 = 29 frames is about 0.483 s, one frame short of the clip's 0.5 s.
    engine.RunFrames(28);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_NEAR(source->PlaybackTime(), 29.0 / 60.0, 0.01);
    // Frame 32 is past the clip's end at frame 30.
    engine.RunFrames(3);
    EXPECT_FALSE(source->IsPlaying());
    // Mix one more frame, so the measured buffer starts after the clip has ended.
    engine.RunFrames(1);
    EXPECT_EQ(Rms(backend->MixedSamples()), 0.0f);
}

TEST_F(AudioOpenALLoopbackTest, VolumeScalesWhatIsHeard) {
    source->SetClip(MakeTone(1.0));
    source->SetLoop(true);
    source->Play();
    engine.RunFrames(2);
    const float full = Rms(backend->MixedSamples());
    source->SetVolume(0.5f);
    // The second frame after the change is the one measured, so a gain ramp in the first does not
    // disturb the level.
    engine.RunFrames(2);
    EXPECT_NEAR(Rms(backend->MixedSamples()), full * 0.5f, full * 0.05f);
    source->SetVolume(0.0f);
    engine.RunFrames(2);
    EXPECT_NEAR(Rms(backend->MixedSamples()), 0.0f, 1e-4f);
    // Volume zero silences the source but does not stop it.
    EXPECT_TRUE(source->IsPlaying());
}

TEST_F(AudioOpenALLoopbackTest, ALoopingClipPlaysUntilStopped) {
    source->SetClip(MakeTone(0.25));
    source->SetLoop(true);
    source->Play();
    // One second is four passes over the 0.25 s clip, so a source that did not loop would have
    // ended.
    engine.RunFrames(60);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_GT(Rms(backend->MixedSamples()), 0.1f);
    source->Stop();
    engine.RunFrames(1);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(Rms(backend->MixedSamples()), 0.0f);
}

TEST_F(AudioOpenALLoopbackTest, APlacedSourceLeansTowardsItsSide) {
    source->SetClip(MakeTone(1.0));
    source->SetLoop(true);
    source->SetSpatialBlend(1.0f);
    source->transform().SetPosition({5.0f, 0.0f, 0.0f});  // to the listener's right
    source->Play();
    engine.RunFrames(3);
    const std::vector<float>& mixed = backend->MixedSamples();
    double left = 0.0;
    double right = 0.0;
    // Samples alternate left, right. Absolute values are summed because the signed halves of a
    // sine would cancel out.
    for (std::size_t i = 0; i + 1 < mixed.size(); i += 2) {
        left += std::abs(mixed[i]);
        right += std::abs(mixed[i + 1]);
    }
    EXPECT_GT(right, 2.0 * left);
}

}  // namespace

namespace {

// What the process writes to its standard error while `action` runs.
template <class F>
std::string StandardErrorOf(F&& action) {
    testing_support::TemporaryDirectory directory;
    const std::string path = directory.File("stderr");
    // Flush first, so text buffered earlier goes to the real standard error and not into the file.
    std::fflush(stderr);
    // The redirection works on the descriptor, so output from C libraries is caught as well as our
    // own. The duplicate is what restores it afterwards.
    const int saved = ::dup(STDERR_FILENO);
    const int file = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ::dup2(file, STDERR_FILENO);
    ::close(file);
    action();
    // Flush again while the descriptor still points at the file, or buffered output of the action
    // would miss it.
    std::fflush(stderr);
    ::dup2(saved, STDERR_FILENO);
    ::close(saved);
    return testing_support::ReadFile(path);
}

TEST(OpenALAudioBackendQuiet, OpeningTheDefaultDeviceOrFailingToPrintsNothing) {
    // With a sound card it opens, without one OpenAL and ALSA fail: either way, silently.
    const std::string printed = StandardErrorOf([] {
        // The device is closed when the lambda returns, so whatever closing prints is captured
        // too.
        std::unique_ptr<OpenALAudioBackend> device = OpenALAudioBackend::OpenDefaultDevice();
    });
    EXPECT_EQ(printed, "");
    // This also shows that the capture works, so the empty result above means silence.
    EXPECT_EQ(StandardErrorOf([] { std::fputs("still heard\n", stderr); }), "still heard\n")
        << "standard error is back afterwards";
}

}  // namespace

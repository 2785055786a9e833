/*
 * Synthesizes the game's sounds and judges them by measurement instead of by ear. Rms stands for
 * loudness, Peak for the widest swing and CrossingRate for how high a sound sits, each taken over
 * a stretch of samples. The tests hold such figures against fixed limits or against another
 * stretch of the same clip, as with the thunder's crack and its tail. The table test then checks
 * that CreateSoundContext files the clips in the expected order.
 */
#include "content/sounds/GameSounds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

using Clip = std::shared_ptr<const platform::AudioClip>;

// The range is half open and must not be empty, since the sum is divided by its length. Adding up
// in double keeps many small squares from being lost to rounding.
float Rms(const std::vector<float>& s, std::size_t from, std::size_t to) {
    double sum = 0.0;
    for (std::size_t i = from; i < to; ++i) {
        sum += static_cast<double>(s[i]) * s[i];
    }
    return static_cast<float>(std::sqrt(sum / static_cast<double>(to - from)));
}

float Peak(const std::vector<float>& s, std::size_t from, std::size_t to) {
    float peak = 0.0f;
    for (std::size_t i = from; i < to; ++i) {
        peak = std::max(peak, std::abs(s[i]));
    }
    return peak;
}

// Zero crossings per second between two times: twice the frequency of a plain tone, and a rough
// measure of how high a sound sits.
double CrossingRate(const platform::AudioClip& clip, double from, double to) {
    const auto& s = clip.Samples();
    // Seconds turn straight into indices because the clips measured here have one channel;
    // interleaved stereo would make each index cover half the time.
    const auto a = static_cast<std::size_t>(from * clip.SampleRate());
    const auto b = static_cast<std::size_t>(to * clip.SampleRate());
    int crossings = 0;
    // Starts one past a because each sample is compared with the one before it. A sample of
    // exactly zero counts as positive, so touching zero from above is no crossing.
    for (std::size_t i = a + 1; i < b; ++i) {
        crossings += (s[i - 1] < 0.0f) != (s[i] < 0.0f) ? 1 : 0;
    }
    return crossings / (to - from);
}

TEST(SoundSynthesisTest, EachEffectLastsAboutOneSecondIsAudibleAndEndsInSilence) {
    const struct {
        const char* name;
        std::function<Clip()> make;
    } effects[] = {{"ClearJingle", content::SynthesizeClearJingle},
                   {"ThunderStrike", content::SynthesizeThunderStrike},
                   {"Explosion", content::SynthesizeExplosion}};
    for (const auto& effect : effects) {
        SCOPED_TRACE(effect.name);
        const Clip clip = effect.make();
        const auto& s = clip->Samples();
        EXPECT_EQ(clip->Name(), effect.name);
        EXPECT_EQ(clip->SampleRate(), content::SoundSampleRate);
        EXPECT_EQ(clip->Channels(), 1);
        EXPECT_NEAR(clip->Length(), 1.0f, 0.01f);
        EXPECT_GT(Rms(s, 0, s.size()), 0.05f);
        EXPECT_LE(Peak(s, 0, s.size()), 1.0f);
        EXPECT_LT(std::abs(s.back()), 1e-3f) << "a one-shot must not end in a click";
    }
}

TEST(SoundSynthesisTest, TheJingleRises) {
    const Clip jingle = content::SynthesizeClearJingle();
    // The late window is longer than the early one, 0.15 s against 0.10 s, but the rates are per
    // second and so compare directly.
    EXPECT_GT(CrossingRate(*jingle, 0.40, 0.55), 1.5 * CrossingRate(*jingle, 0.01, 0.11));
}

TEST(SoundSynthesisTest, TheThunderCracksFirstAndRumblesOn) {
    const Clip thunder = content::SynthesizeThunderStrike();
    const auto& s = thunder->Samples();
    const std::size_t rate = content::SoundSampleRate;
    // The first 50 ms hold the crack; the stretch from a quarter of a second up to one second is
    // the tail.
    EXPECT_GT(Peak(s, 0, rate / 20), 2.0f * Peak(s, rate / 4, rate));
    EXPECT_GT(Rms(s, rate / 4, rate * 3 / 4), 0.03f) << "the tail must still be heard";
    EXPECT_LT(CrossingRate(*thunder, 0.3, 0.9), 600.0) << "the tail is a low rumble";
    EXPECT_GT(CrossingRate(*thunder, 0.0, 0.03), 5000.0) << "the crack is bright";
}

TEST(SoundSynthesisTest, TheExplosionIsLow) {
    const Clip explosion = content::SynthesizeExplosion();
    EXPECT_LT(CrossingRate(*explosion, 0.0, 1.0), 600.0);
}

TEST(SoundSynthesisTest, TheLevelTuneIsFourBarsAndLoopsWithoutAClick) {
    const Clip tune = content::SynthesizeLevelTune();
    const auto& s = tune->Samples();
    EXPECT_FLOAT_EQ(tune->Length(), static_cast<float>(content::LevelTuneSeconds));
    EXPECT_GT(Rms(s, 0, s.size()), 0.05f);
    EXPECT_LE(Peak(s, 0, s.size()), 1.0f);

    EXPECT_NEAR(s.front(), s.back(), 0.01f);
    // Across the seam the wave moves no further than it does between two samples inside.
    float largestStep = 0.0f;
    for (std::size_t i = 1; i < s.size(); ++i) {
        largestStep = std::max(largestStep, std::abs(s[i] - s[i - 1]));
    }
    EXPECT_LE(std::abs(s.front() - s.back()), largestStep);
}

TEST(SoundSynthesisTest, TheTablesHoldTheSoundsInIdOrderAndComeOutTheSameEachTime) {
    const audio::SoundContext context = content::CreateSoundContext();
    ASSERT_EQ(context.SEAudioClips().size(), 3u);
    ASSERT_EQ(context.BGMAudioClips().size(), 1u);
    EXPECT_EQ(context.SEAudioClips()[0]->Name(), "ClearJingle");
    EXPECT_EQ(context.SEAudioClips()[1]->Name(), "ThunderStrike");
    EXPECT_EQ(context.SEAudioClips()[2]->Name(), "Explosion");
    EXPECT_EQ(context.BGMAudioClips()[0]->Name(), "LevelTune");
    // Compares two separate syntheses sample for sample, so noise from a differently seeded source
    // would fail here.
    EXPECT_EQ(context.SEAudioClips()[1]->Samples(), content::SynthesizeThunderStrike()->Samples());
}

}  // namespace

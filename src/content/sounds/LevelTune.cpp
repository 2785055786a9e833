/*
 * Renders a four-bar loop into one buffer: for each bar it adds eight melody notes with a hat
 * after each, then four bass notes with a kick under every second one. All voices add to the same
 * samples and wrap at the buffer's end, so their sum is scaled once at the close. The hats share
 * one seeded noise source, which makes the order of the calls part of the sound.
 */
#include <array>
#include <cmath>
#include <memory>
#include <vector>

#include "content/sounds/GameSounds.h"
#include "content/sounds/NoiseGenerator.h"
#include "content/sounds/SynthesisTools.h"

namespace content {

namespace {

constexpr double Beat = 0.5;  // 120 beats a minute
constexpr int Bars = 4;

// C, A minor, F, G: one chord a bar. Each row is the bar's bass root and its eight eighth-note
// melody notes, an arpeggio over the chord.
struct Bar {
    int bassRoot;
    std::array<int, 8> melody;
};
// Values are MIDI notes. Adding the bass steps to the second bar's root, for example, gives 45,
// 57, 52, 57.
constexpr std::array<Bar, Bars> Score{{
    {36, {72, 76, 79, 76, 84, 79, 76, 79}},
    {45, {69, 72, 76, 72, 81, 76, 72, 76}},
    {41, {65, 69, 72, 69, 77, 72, 69, 72}},
    {43, {67, 71, 74, 71, 79, 74, 71, 74}},
}};
// The bass walks root, octave, fifth, octave over the four beats.
constexpr std::array<int, 4> BassSteps{0, 12, 7, 12};

void AddKick(std::vector<float>& buffer, double start) {
    const std::size_t first = SecondsToSamples(start);
    const std::size_t count = SecondsToSamples(0.15);
    double phase = 0.0;
    for (std::size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / SoundSampleRate;
        // The pitch drops from 140 Hz towards 45 Hz, so the phase is summed sample by sample.
        // Computing it as frequency times t would bend the pitch wrongly while the frequency
        // changes.
        phase += TwoPi * (45.0 + 95.0 * std::exp(-t / 0.03)) / SoundSampleRate;
        // Falls linearly from 1 to 1/count, because the exponential alone would still be audible
        // when the hit is cut at 0.15 s.
        const double fade = static_cast<double>(count - i) / static_cast<double>(count);
        buffer[(first + i) % buffer.size()] +=
            static_cast<float>(0.5 * std::sin(phase) * std::exp(-t / 0.06) * fade);
    }
}

void AddHat(std::vector<float>& buffer, double start, NoiseGenerator& noise) {
    const std::size_t first = SecondsToSamples(start);
    const std::size_t count = SecondsToSamples(0.05);
    float previous = 0.0f;
    for (std::size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / SoundSampleRate;
        const float white = noise.Next();
        const double fade = static_cast<double>(count - i) / static_cast<double>(count);
        // Subtracting the previous noise sample weakens the low frequencies and leaves a bright
        // hiss.
        buffer[(first + i) % buffer.size()] +=
            static_cast<float>(0.12 * (white - previous) * std::exp(-t / 0.015) * fade);
        previous = white;
    }
}

}  // namespace

std::shared_ptr<const platform::AudioClip> SynthesizeLevelTune() {
    std::vector<float> samples(SecondsToSamples(LevelTuneSeconds), 0.0f);
    NoiseGenerator noise(0x5EEDu);
    for (int bar = 0; bar < Bars; ++bar) {
        const double barStart = bar * 4 * Beat;
        for (int step = 0; step < 8; ++step) {
            AddTone(samples, {.frequency = NoteFrequency(Score[bar].melody[step]),
                              .amplitude = 0.25f,
                              .startSeconds = barStart + step * Beat / 2,
                              .length = 0.24,
                              .attack = 0.005f,
                              .decay = 0.15f,
                              .partials = 3,
                              .oddPartialsOnly = true,
                              .wrap = true});
            // Half an eighth note after the melody note: step 0 of the first bar puts its hat at
            // 0.125 s, step 1 at 0.375 s.
            AddHat(samples, barStart + step * Beat / 2 + Beat / 4, noise);
        }
        for (int beat = 0; beat < 4; ++beat) {
            AddTone(samples, {.frequency = NoteFrequency(Score[bar].bassRoot + BassSteps[beat]),
                              .amplitude = 0.35f,
                              .startSeconds = barStart + beat * Beat,
                              .length = 0.45,
                              .attack = 0.008f,
                              .decay = 0.3f,
                              .partials = 2,
                              .oddPartialsOnly = false,
                              .wrap = true});
            if (beat % 2 == 0) {
                AddKick(samples, barStart + beat * Beat);
            }
        }
    }
    // No tail fade here, unlike the one-shot effects: it would leave a dip in loudness each time
    // the loop comes round.
    NormalizePeak(samples, 0.7f);
    return std::make_shared<const platform::AudioClip>("LevelTune", std::move(samples),
                                                       SoundSampleRate, 1);
}

}  // namespace content

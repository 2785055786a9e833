#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "content/sounds/GameSounds.h"
#include "content/sounds/NoiseGenerator.h"
#include "content/sounds/SynthesisTools.h"

namespace content {

std::shared_ptr<const platform::AudioClip> SynthesizeExplosion() {
    const std::size_t count = SecondsToSamples(1.0);
    std::vector<float> boom(count, 0.0f);
    std::vector<float> blast(count, 0.0f);
    NoiseGenerator noise(0xB00Du);

    // The boom: a sine falling from 120 Hz to 40 Hz as it decays. The blast: noise through a
    // low-pass whose cutoff closes from 1.2 kHz to 150 Hz, so the bang darkens into the boom.
    double phase = 0.0;
    float low = 0.0f;
    for (std::size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / SoundSampleRate;
        const double frequency = 40.0 + 80.0 * std::exp(-t / 0.12);
        phase += TwoPi * frequency / SoundSampleRate;
        const double attack = std::min(1.0, t / 0.003);
        boom[i] = static_cast<float>(std::sin(phase) * attack * std::exp(-t / 0.3));
        const double cutoff = 150.0 + 1050.0 * std::exp(-t / 0.08);
        const auto pole = static_cast<float>(1.0 - std::exp(-TwoPi * cutoff / SoundSampleRate));
        low += pole * (noise.Next() - low);
        blast[i] = static_cast<float>(low * attack * std::exp(-t / 0.18));
    }
    NormalizePeak(blast, 0.6f);
    std::vector<float> samples(count);
    for (std::size_t i = 0; i < count; ++i) {
        // A soft clip gives the sum the weight of a real bang without hard clipping.
        samples[i] = std::tanh(1.5f * (0.8f * boom[i] + blast[i]));
    }
    NormalizePeak(samples, 0.9f);
    FadeOutTail(samples, 0.1);
    return std::make_shared<const platform::AudioClip>("Explosion", std::move(samples),
                                                       SoundSampleRate, 1);
}

}  // namespace content

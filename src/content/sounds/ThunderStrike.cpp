#include <cmath>
#include <memory>
#include <vector>

#include "content/sounds/GameSounds.h"
#include "content/sounds/NoiseGenerator.h"
#include "content/sounds/SynthesisTools.h"

namespace content {

std::shared_ptr<const platform::AudioClip> SynthesizeThunderStrike() {
    const std::size_t count = SecondsToSamples(1.0);
    std::vector<float> crack(count, 0.0f);
    std::vector<float> rumble(count, 0.0f);
    NoiseGenerator noise(0x7A11u);

    // The crack: differentiated (bright) noise, struck at once and gone within a tenth of a
    // second.
    float previous = 0.0f;
    // The rumble: noise through two low-pass poles at about 120 Hz, swelling in over 40 ms and
    // rolling away over the second, with a slow irregular wobble in its loudness.
    const float pole = 1.0f - std::exp(-TwoPi * 120.0f / SoundSampleRate);
    float low1 = 0.0f;
    float low2 = 0.0f;
    for (std::size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / SoundSampleRate;
        const float white = noise.Next();
        crack[i] = (white - previous) * static_cast<float>(std::exp(-t / 0.025));
        previous = white;
        low1 += pole * (white - low1);
        low2 += pole * (low1 - low2);
        const double swell = (1.0 - std::exp(-t / 0.04)) * std::exp(-t / 0.35);
        const double wobble = 1.0 + 0.4 * std::sin(TwoPi * 3.3 * t) * std::sin(TwoPi * 1.7 * t);
        rumble[i] = static_cast<float>(low2 * swell * wobble);
    }
    NormalizePeak(crack, 0.9f);
    NormalizePeak(rumble, 0.6f);
    std::vector<float> samples(count);
    for (std::size_t i = 0; i < count; ++i) {
        samples[i] = crack[i] + rumble[i];
    }
    NormalizePeak(samples, 0.9f);
    FadeOutTail(samples, 0.1);
    return std::make_shared<const platform::AudioClip>("ThunderStrike", std::move(samples),
                                                       SoundSampleRate, 1);
}

}  // namespace content

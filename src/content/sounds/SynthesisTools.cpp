#include "content/sounds/SynthesisTools.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "content/sounds/GameSounds.h"

namespace content {

float NoteFrequency(int midiNote) {
    return 440.0f * std::pow(2.0f, static_cast<float>(midiNote - 69) / 12.0f);
}

std::size_t SecondsToSamples(double seconds) {
    return static_cast<std::size_t>(std::lround(seconds * SoundSampleRate));
}

void AddTone(std::vector<float>& buffer, const ToneSettings& tone) {
    if (buffer.empty()) {
        return;
    }
    const std::size_t start = SecondsToSamples(tone.startSeconds);
    const std::size_t count = SecondsToSamples(tone.length);
    const std::size_t fade = std::min(count, SecondsToSamples(0.01));
    const double step = 1.0 / SoundSampleRate;

    // Each partial is a phasor turned by its angle per sample, and the decay a factor per
    // sample: one multiplication each instead of a sin and an exp per sample (the tones are
    // made at start-up). In double precision the drift over a few seconds stays far below what
    // a float sample can hold.
    constexpr int MaxPartials = 16;
    const int partials = std::clamp(tone.partials, 0, MaxPartials);
    // (cos, sin) of each partial's phase, and of its turn per sample.
    std::array<double, MaxPartials> cosine{};
    std::array<double, MaxPartials> sine{};
    std::array<double, MaxPartials> turnCosine{};
    std::array<double, MaxPartials> turnSine{};
    std::array<double, MaxPartials> weight{};
    for (int n = 1, used = 0; used < partials; ++n) {
        if (tone.oddPartialsOnly && n % 2 == 0) {
            continue;
        }
        const double omega = static_cast<double>(TwoPi * tone.frequency * static_cast<float>(n));
        cosine[used] = 1.0;
        turnCosine[used] = std::cos(omega * step);
        turnSine[used] = std::sin(omega * step);
        weight[used] = 1.0 / n;
        ++used;
    }
    const double fall = std::exp(-step / tone.decay);
    double decay = 0.0;  // the exponential fall, once the attack is over
    bool falling = false;
    for (std::size_t i = 0; i < count; ++i) {
        std::size_t at = start + i;
        if (at >= buffer.size()) {
            if (!tone.wrap) {
                break;
            }
            at %= buffer.size();
        }
        const double t = static_cast<double>(i) * step;
        double envelope = 0.0;
        if (t < tone.attack) {
            envelope = t / tone.attack;
        } else {
            decay = falling ? decay * fall : std::exp(-(t - tone.attack) / tone.decay);
            falling = true;
            envelope = decay;
        }
        if (i + fade >= count) {
            envelope *= static_cast<double>(count - i) / static_cast<double>(fade);
        }
        double value = 0.0;
        for (int p = 0; p < partials; ++p) {
            value += sine[p] * weight[p];
            const double turnedCosine = cosine[p] * turnCosine[p] - sine[p] * turnSine[p];
            sine[p] = cosine[p] * turnSine[p] + sine[p] * turnCosine[p];
            cosine[p] = turnedCosine;
        }
        buffer[at] += static_cast<float>(tone.amplitude * envelope * value);
    }
}

void NormalizePeak(std::vector<float>& buffer, float peak) {
    float largest = 0.0f;
    for (float s : buffer) {
        largest = std::max(largest, std::abs(s));
    }
    if (largest <= 0.0f) {
        return;
    }
    const float scale = peak / largest;
    for (float& s : buffer) {
        s *= scale;
    }
}

void FadeOutTail(std::vector<float>& buffer, double seconds) {
    const std::size_t count = std::min(buffer.size(), SecondsToSamples(seconds));
    for (std::size_t i = 0; i < count; ++i) {
        buffer[buffer.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(count);
    }
}

}  // namespace content

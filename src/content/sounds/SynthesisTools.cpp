#include "content/sounds/SynthesisTools.h"

#include <algorithm>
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
    for (std::size_t i = 0; i < count; ++i) {
        std::size_t at = start + i;
        if (at >= buffer.size()) {
            if (!tone.wrap) {
                break;
            }
            at %= buffer.size();
        }
        const double t = static_cast<double>(i) * step;
        double envelope =
            t < tone.attack ? t / tone.attack : std::exp(-(t - tone.attack) / tone.decay);
        if (i + fade >= count) {
            envelope *= static_cast<double>(count - i) / static_cast<double>(fade);
        }
        double value = 0.0;
        for (int n = 1, used = 0; used < tone.partials; ++n) {
            if (tone.oddPartialsOnly && n % 2 == 0) {
                continue;
            }
            value += std::sin(TwoPi * tone.frequency * n * t) / n;
            ++used;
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

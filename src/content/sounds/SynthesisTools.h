#pragma once

#include <cstddef>
#include <vector>

// Small building blocks shared by the synthesized sounds. Buffers are mono float samples at
// SoundSampleRate (GameSounds.h).

namespace content {

inline constexpr float TwoPi = 6.28318530717958647692f;

// Frequency in Hz of a MIDI note number (69 is A4, 440 Hz).
float NoteFrequency(int midiNote);

// Seconds to whole samples at the sound sample rate.
std::size_t SecondsToSamples(double seconds);

// Adds a tone starting at `startSeconds`: `partials` harmonics with 1/n amplitudes over an
// envelope of `attack` seconds rising, then an exponential fall with time constant `decay`,
// ended by a short fade at `length` seconds. With `wrap` the part beyond the end of the buffer
// continues at its start (a loop's seam then has no gap and no cut-off note).
struct ToneSettings {
    float frequency = 440.0f;
    float amplitude = 0.5f;
    double startSeconds = 0.0;
    double length = 0.25;
    float attack = 0.005f;
    float decay = 0.2f;
    int partials = 1;
    bool oddPartialsOnly = false;
    bool wrap = false;
};
void AddTone(std::vector<float>& buffer, const ToneSettings& tone);

// Scales the buffer so that its largest magnitude is `peak` (a silent buffer stays silent).
void NormalizePeak(std::vector<float>& buffer, float peak);

// Fades the last `seconds` of the buffer linearly to 0, so a one-shot sound ends without a
// click.
void FadeOutTail(std::vector<float>& buffer, double seconds);

}  // namespace content

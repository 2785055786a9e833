/*
 * Mixes five short tones into a silent one-second buffer and turns the result into the level-clear
 * clip, levelling and fading it only once all notes are in.
 */
#include <array>
#include <memory>
#include <vector>

#include "content/sounds/GameSounds.h"
#include "content/sounds/SynthesisTools.h"

namespace content {

std::shared_ptr<const platform::AudioClip> SynthesizeClearJingle() {
    std::vector<float> samples(SecondsToSamples(1.0), 0.0f);
    // C5, E5, G5, then C6 with E6 above it, each struck 0.12 s after the previous one; the top
    // chord rings out to the end.
    struct Note {
        int midi;
        double start;
        double length;
        float decay;
    };
    // Wrap is off, so AddTone drops what runs past the 1.0 s buffer. The top two notes just fit:
    // 0.36 + 0.64 = 1.00 s.
    constexpr std::array<Note, 5> notes{{
        {72, 0.00, 0.40, 0.20f},
        {76, 0.12, 0.40, 0.20f},
        {79, 0.24, 0.40, 0.22f},
        {84, 0.36, 0.64, 0.30f},
        {88, 0.36, 0.64, 0.26f},
    }};
    for (const Note& note : notes) {
        AddTone(samples, {.frequency = NoteFrequency(note.midi),
                          .amplitude = note.midi == 88 ? 0.25f : 0.5f,
                          .startSeconds = note.start,
                          .length = note.length,
                          .attack = 0.004f,
                          .decay = note.decay,
                          .partials = 4,
                          .oddPartialsOnly = false,
                          .wrap = false});
    }
    // Overlapping notes add up, so the level can only be set after the last one. The fade then
    // brings the final sample to exactly 0.
    NormalizePeak(samples, 0.8f);
    FadeOutTail(samples, 0.05);
    return std::make_shared<const platform::AudioClip>("ClearJingle", std::move(samples),
                                                       SoundSampleRate, 1);
}

}  // namespace content

#pragma once

#include <memory>

#include "audio/SoundContext.h"
#include "platform/audio/AudioClip.h"

// The game's sounds, synthesized in code when the game starts (the repository holds no sound
// files). Every sound is mono at SoundSampleRate and comes out the same on every run.

namespace content {

inline constexpr int SoundSampleRate = 44100;

// Effect 0: the level-clear jingle, a rising major arpeggio ringing out (1 s).
std::shared_ptr<const platform::AudioClip> SynthesizeClearJingle();
// Effect 1: the thunder strike, a sharp crack with a rumbling tail (1 s).
std::shared_ptr<const platform::AudioClip> SynthesizeThunderStrike();
// Effect 2: the explosion, a low boom (1 s).
std::shared_ptr<const platform::AudioClip> SynthesizeExplosion();
// Music 0: the level tune, four bars at 120 beats a minute (8 s), made to be looped: notes that
// ring past the end continue at the start, so the seam is seamless.
inline constexpr double LevelTuneSeconds = 8.0;
std::shared_ptr<const platform::AudioClip> SynthesizeLevelTune();

// The two clip tables, indexed by sound id: effects 0, 1, 2 and music 0.
platform::AudioClipList SynthesizeSoundEffects();
platform::AudioClipList SynthesizeMusic();
// The sound configuration with both tables filled.
audio::SoundContext CreateSoundContext();

}  // namespace content

#pragma once

#include <utility>

#include "platform/audio/AudioClip.h"

namespace audio {

// The sound configuration: the two clip tables whose indexes are the sound ids of
// KivSoundManager. Made once, with the tables it is given (empty by default), and only read
// afterwards.
class SoundContext {
public:
    SoundContext() = default;
    SoundContext(platform::AudioClipList seAudioClips, platform::AudioClipList bgmAudioClips)
        : _seAudioClips(std::move(seAudioClips)), _bgmAudioClips(std::move(bgmAudioClips)) {}

    const platform::AudioClipList& SEAudioClips() const { return _seAudioClips; }
    const platform::AudioClipList& BGMAudioClips() const { return _bgmAudioClips; }

private:
    platform::AudioClipList _seAudioClips;
    platform::AudioClipList _bgmAudioClips;
};

}  // namespace audio

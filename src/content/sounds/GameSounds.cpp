/*
 * A clip's place in these lists is its sound id, so reordering them changes which sound an id
 * plays.
 */
#include "content/sounds/GameSounds.h"

namespace content {

platform::AudioClipList SynthesizeSoundEffects() {
    return {SynthesizeClearJingle(), SynthesizeThunderStrike(), SynthesizeExplosion()};
}

platform::AudioClipList SynthesizeMusic() {
    return {SynthesizeLevelTune()};
}

audio::SoundContext CreateSoundContext() {
    return audio::SoundContext(SynthesizeSoundEffects(), SynthesizeMusic());
}

}  // namespace content

#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Ref.h"
#include "toolkit/KivSingletonComponent.h"

namespace audio {

// Plays sound effects (SE) and music (BGM) by id from two clip tables, on pooled audio sources
// that live on child objects ("SESource_N", "BGMSource_N") created when every pooled one is
// busy. Every play gets a handle (from 1, counted per category) for stopping it later; -1 means
// nothing was started. A master volume per category scales every sound of it; the same effect
// is started at most once per frame; music already playing is not started again unless forced.
// Finished one-shot sounds give their source back in the next per-frame step.
//
// Game code calls only the static operations. They act on the one live instance and do nothing
// (answering -1 or no entry) when there is none.
class KivSoundManager final : public toolkit::KivSingletonComponent<KivSoundManager> {
public:
    // One started sound.
    struct PlayParam {
        platform::Ref<platform::AudioSource> PlaySource;  // the pooled source playing it
        int32_t SoundId = -1;                             // index of the clip in its table
        int32_t UniqueId = -1;                            // the handle given to the caller
        int32_t FrameCount = -1;  // the manager's frame counter when the sound started
        float Volume = 1.0f;      // as asked for, before the master volume
    };

    KivSoundManager() = default;

    // Gives up every source of the category (their carrier objects stay), forgets its playing
    // sounds and loads the table.
    static void InitializeSE(const platform::AudioClipList& audioClips);
    static void InitializeBGM(const platform::AudioClipList& audioClips);

    // Sounds already playing keep playing at the new level (0 mutes them); while the level is
    // 0, no new effect starts.
    static void SetMasterVolumeSe(float volume);
    static void SetMasterVolumeBgm(float volume);

    static int32_t PlaySE(int32_t soundId, bool isLoop, float volume);
    static int32_t PlayBGM(int32_t soundId, bool isLoop, bool isForcePlay, float volume);

    // The stopped sounds' entries go in the next per-frame step.
    static void StopSeAll();
    // With a fade time above 0 the music fades out linearly over that many seconds, and stops.
    static void StopBgmAll(float fadeTime);
    static void StopSeFromUniqueId(int32_t uniqueId);
    static void StopBgmFromUniqueId(int32_t uniqueId);

    // The first entry with that handle, while its sound has not been reclaimed.
    static std::optional<PlayParam> GetSEParam(int32_t uniqueId);
    static std::optional<PlayParam> GetBGMParam(int32_t uniqueId);

    const std::vector<PlayParam>& BgmPlayParams() const { return _bgmPlayParams; }
    const std::vector<PlayParam>& SePlayParams() const { return _sePlayParams; }

protected:
    // The per-frame step: reclaims finished effects, then finished music, then counts the frame.
    void Update() override;

private:
    using SourcePool = std::vector<platform::Ref<platform::AudioSource>>;

    int32_t PlaySEInner(int32_t soundId, bool isLoop, float volume);
    int32_t PlayBGMInner(int32_t soundId, bool isLoop, bool isForcePlay, float volume);
    void UpdateSe();
    void UpdateBgm();

    // Steps shared by both categories once the clip is known: take a source, play the clip on
    // it, issue the next handle and record the entry.
    int32_t StartSound(SourcePool& pool, std::string_view prefix,
                       std::shared_ptr<const platform::AudioClip> clip, bool isLoop,
                       float masterVolume, float volume, int32_t soundId, int32_t& uniqueId,
                       std::vector<PlayParam>& params);
    // The first free source of the pool, or a new one on a new carrier named prefix + count.
    platform::AudioSource& TakeSource(SourcePool& pool, std::string_view prefix);

    platform::AudioClipList _bgmAudioClips;
    platform::AudioClipList _seAudioClips;
    float _masterVolumeSe = 1.0f;
    float _masterVolumeBgm = 1.0f;
    int32_t _bgmUniqueId = 0;  // the last handles issued
    int32_t _seUniqueId = 0;
    int32_t _frameCount = 0;
    std::vector<PlayParam> _bgmPlayParams;  // in start order
    std::vector<PlayParam> _sePlayParams;
    SourcePool _seAudioSourcePool;  // every source ever created, in creation order
    SourcePool _bgmAudioSourcePool;
};

}  // namespace audio

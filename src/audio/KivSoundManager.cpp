/*
 * Starts clips on pooled sources and keeps an entry for each start until its source is found idle.
 * Effects and music share the same helpers, each side with its own pool, clip table, handle
 * counter and entry list; they differ in the checks made before a start. A pooled source is free
 * while its carrier object is inactive: StartSound activates the carrier, and Reclaim, run from
 * Update, deactivates it and drops the entry. Stopping a sound therefore only halts its source,
 * and the bookkeeping follows at the next Update.
 */
#include "audio/KivSoundManager.h"

#include <algorithm>
#include <string>
#include <utility>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"
#include "toolkit/KivCollectionUtility.h"

namespace audio {

namespace {

using platform::AudioSource;
using Param = KivSoundManager::PlayParam;
using Pool = std::vector<platform::Ref<AudioSource>>;

constexpr const char* kTypeName = "KivSoundManager";

// The sources are destroyed before the pool is cleared, since the pool is what leads to them. The
// handle counter is not reset, so a handle from before the reload does not match a sound started
// after it.
void ResetSide(Pool& pool, std::vector<Param>& params, platform::AudioClipList& table,
               const platform::AudioClipList& clips) {
    for (const platform::Ref<AudioSource>& source : pool) {
        if (AudioSource* live = source.Get()) {
            platform::Destroy(live);
        }
    }
    pool.clear();
    params.clear();
    table = clips;
}

// Works from the volume each sound was asked to play at, not from the source's present level, so
// repeated changes do not add up: a sound asked for at 0.8 plays at 0.4 under a master volume of
// 0.5, and at 0.8 again once the master is back at 1.
void ApplyMasterVolume(const std::vector<Param>& params, float masterVolume) {
    for (const Param& param : params) {
        if (AudioSource* source = param.PlaySource.Get()) {
            source->SetVolume(param.Volume * masterVolume);
        }
    }
}

// Calls `stop` on the sources of the entries in order, up to the first entry without a source.
template <class F>
void WalkSources(const std::vector<Param>& params, F&& stop) {
    for (const Param& param : params) {
        AudioSource* source = param.PlaySource.Get();
        if (source == nullptr) {
            return;
        }
        stop(*source);
    }
}

// The answer points into the vector, so it holds only until an entry is added or removed.
const Param* FindByUniqueId(const std::vector<Param>& params, int32_t uniqueId) {
    auto found = std::find_if(params.begin(), params.end(),
                              [uniqueId](const Param& p) { return p.UniqueId == uniqueId; });
    return found != params.end() ? &*found : nullptr;
}

void StopByUniqueId(const std::vector<Param>& params, int32_t uniqueId) {
    if (const Param* param = FindByUniqueId(params, uniqueId)) {
        if (AudioSource* source = param->PlaySource.Get()) {
            source->Stop();
        }
    }
}

// Frees the sources of finished entries (clip cleared, carrier deactivated) and drops the
// entries. A fade still under way on a freed source is ended with it: the source may be taken
// for another sound before the fade would have run out.
void Reclaim(std::vector<Param>& params) {
    // An entry stays as long as its source plays, so a looping sound keeps its source until
    // something stops it. One whose source no longer exists is dropped with nothing to free.
    std::erase_if(params, [](const Param& param) {
        AudioSource* source = param.PlaySource.Get();
        if (source != nullptr && source->IsPlaying()) {
            return false;
        }
        if (source != nullptr) {
            platform::Tween::Kill(source);
            source->SetClip(nullptr);
            // This is the mark TakeSource looks for; a source left active would not be handed out
            // again.
            source->gameObject().SetActive(false);
        }
        return true;
    });
}

// Gives callers a value of their own, which stays valid after Reclaim drops the entry; no entry
// becomes nullopt.
std::optional<Param> Copy(const Param* param) {
    return param != nullptr ? std::optional<Param>(*param) : std::nullopt;
}

}  // namespace

void KivSoundManager::InitializeSE(const platform::AudioClipList& audioClips) {
    if (KivSoundManager* self = Instance()) {
        ResetSide(self->_seAudioSourcePool, self->_sePlayParams, self->_seAudioClips, audioClips);
    }
}

void KivSoundManager::InitializeBGM(const platform::AudioClipList& audioClips) {
    if (KivSoundManager* self = Instance()) {
        ResetSide(self->_bgmAudioSourcePool, self->_bgmPlayParams, self->_bgmAudioClips,
                  audioClips);
    }
}

void KivSoundManager::SetMasterVolumeSe(float volume) {
    if (KivSoundManager* self = Instance()) {
        // Kept for sounds started later; the call below reaches those that already have an entry.
        self->_masterVolumeSe = volume;
        ApplyMasterVolume(self->_sePlayParams, volume);
    }
}

void KivSoundManager::SetMasterVolumeBgm(float volume) {
    if (KivSoundManager* self = Instance()) {
        self->_masterVolumeBgm = volume;
        ApplyMasterVolume(self->_bgmPlayParams, volume);
    }
}

int32_t KivSoundManager::PlaySE(int32_t soundId, bool isLoop, float volume) {
    KivSoundManager* self = Instance();
    return self != nullptr ? self->PlaySEInner(soundId, isLoop, volume) : -1;
}

int32_t KivSoundManager::PlayBGM(int32_t soundId, bool isLoop, bool isForcePlay, float volume) {
    KivSoundManager* self = Instance();
    return self != nullptr ? self->PlayBGMInner(soundId, isLoop, isForcePlay, volume) : -1;
}

void KivSoundManager::StopSeAll() {
    if (KivSoundManager* self = Instance()) {
        WalkSources(self->_sePlayParams, [](AudioSource& source) { source.Stop(); });
    }
}

void KivSoundManager::StopBgmAll(float fadeTime) {
    KivSoundManager* self = Instance();
    if (self == nullptr) {
        return;
    }
    WalkSources(self->_bgmPlayParams, [fadeTime](AudioSource& source) {
        if (fadeTime == 0.0f) {
            source.Stop();
            return;
        }
        // The tween belongs to the source, so it ends with it and may use it directly.
        AudioSource* fading = &source;
        // The source keeps playing until the fade completes, so its entry stays and an unforced
        // PlayBGM of the same music is still refused meanwhile.
        platform::Tween::To(
            fading, [fading] { return fading->Volume(); },
            [fading](float volume) { fading->SetVolume(volume); }, 0.0f, fadeTime)
            .SetEase(platform::Ease::Linear)
            .OnComplete([fading] { fading->Stop(); });
    });
}

// Handles are counted per category, so effect 1 and music 1 can exist together: a handle must go
// back to the functions of its own category.
void KivSoundManager::StopSeFromUniqueId(int32_t uniqueId) {
    if (KivSoundManager* self = Instance()) {
        StopByUniqueId(self->_sePlayParams, uniqueId);
    }
}

void KivSoundManager::StopBgmFromUniqueId(int32_t uniqueId) {
    if (KivSoundManager* self = Instance()) {
        StopByUniqueId(self->_bgmPlayParams, uniqueId);
    }
}

std::optional<KivSoundManager::PlayParam> KivSoundManager::GetSEParam(int32_t uniqueId) {
    KivSoundManager* self = Instance();
    return self != nullptr ? Copy(FindByUniqueId(self->_sePlayParams, uniqueId)) : std::nullopt;
}

std::optional<KivSoundManager::PlayParam> KivSoundManager::GetBGMParam(int32_t uniqueId) {
    KivSoundManager* self = Instance();
    return self != nullptr ? Copy(FindByUniqueId(self->_bgmPlayParams, uniqueId)) : std::nullopt;
}

int32_t KivSoundManager::PlaySEInner(int32_t soundId, bool isLoop, float volume) {
    if (_masterVolumeSe == 0.0f) {
        return -1;
    }
    // The counter moves once per Update, so of two PlaySE calls for id 3 between two Updates the
    // second finds an entry with the same id and frame, and answers -1.
    const bool startedThisFrame = std::any_of(
        _sePlayParams.begin(), _sePlayParams.end(),
        [&](const PlayParam& p) { return p.SoundId == soundId && p.FrameCount == _frameCount; });
    if (startedThisFrame) {
        return -1;
    }
    std::shared_ptr<const platform::AudioClip> clip =
        toolkit::KivCollectionUtility::GetItemSafety(_seAudioClips, soundId);
    // Checked before StartSound, which would otherwise take a source and issue a handle for a clip
    // that is not there.
    if (clip == nullptr) {
        platform::Log::Error("[{0}]PlaySEInner : 不明なID -> {1}", kTypeName, soundId);
        return -1;
    }
    return StartSound(_seAudioSourcePool, "SESource_", std::move(clip), isLoop, _masterVolumeSe,
                      volume, soundId, _seUniqueId, _sePlayParams);
}

int32_t KivSoundManager::PlayBGMInner(int32_t soundId, bool isLoop, bool isForcePlay,
                                      float volume) {
    if (_masterVolumeBgm == 0.0f) {
        return -1;
    }
    // An entry counts until Reclaim drops it, even if its source has just been stopped: restarting
    // the same music before the next Update needs isForcePlay.
    const bool alreadyThere =
        std::any_of(_bgmPlayParams.begin(), _bgmPlayParams.end(),
                    [soundId](const PlayParam& p) { return p.SoundId == soundId; });
    if (!isForcePlay && alreadyThere) {
        return -1;
    }
    std::shared_ptr<const platform::AudioClip> clip =
        toolkit::KivCollectionUtility::GetItemSafety(_bgmAudioClips, soundId);
    if (clip == nullptr) {
        platform::Log::Error("[{0}]PlayBGMInner : 不明なID -> {1}", kTypeName, soundId);
        return -1;
    }
    // Music already playing is not stopped here, forced or not: the new start gets a source, an
    // entry and a handle of its own, and both sound together until the caller stops one.
    return StartSound(_bgmAudioSourcePool, "BGMSource_", std::move(clip), isLoop, _masterVolumeBgm,
                      volume, soundId, _bgmUniqueId, _bgmPlayParams);
}

int32_t KivSoundManager::StartSound(SourcePool& pool, std::string_view prefix,
                                    std::shared_ptr<const platform::AudioClip> clip, bool isLoop,
                                    float masterVolume, float volume, int32_t soundId,
                                    int32_t& uniqueId, std::vector<PlayParam>& params) {
    AudioSource& source = TakeSource(pool, prefix);
    // Marks the source as taken, so another start before the next Update gets a different one.
    source.gameObject().SetActive(true);
    source.SetClip(std::move(clip));
    // Set on every start, because a reused source still has the values of its last sound; after a
    // fade-out its volume is 0.
    source.SetLoop(isLoop);
    source.SetVolume(masterVolume * volume);
    source.SetPitch(1.0f);
    source.Play();
    ++uniqueId;
    params.push_back({.PlaySource = &source,
                      .SoundId = soundId,
                      .UniqueId = uniqueId,
                      .FrameCount = _frameCount,
                      .Volume = volume});
    return uniqueId;
}

platform::AudioSource& KivSoundManager::TakeSource(SourcePool& pool, std::string_view prefix) {
    for (const platform::Ref<AudioSource>& pooled : pool) {
        AudioSource* source = pooled.Get();
        if (source != nullptr && !source->gameObject().ActiveSelf()) {
            return *source;
        }
    }
    // The pool does not shrink as sounds end, so its size is the next number: with SESource_0 and
    // SESource_1 both busy, the new carrier is SESource_2.
    platform::GameObject* carrier = platform::GameObject::Create(
        std::string(prefix) + std::to_string(pool.size()), &transform());
    auto* source = carrier->AddComponent<AudioSource>();
    source->SetSpatialBlend(0.0f);
    pool.emplace_back(source);
    return *source;
}

void KivSoundManager::Update() {
    UpdateSe();
    UpdateBgm();
    // Sounds started before this point carry the old number, so the same effect may start again
    // afterwards.
    ++_frameCount;
}

void KivSoundManager::UpdateSe() {
    Reclaim(_sePlayParams);
}

void KivSoundManager::UpdateBgm() {
    Reclaim(_bgmPlayParams);
}

}  // namespace audio

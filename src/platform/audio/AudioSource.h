#pragma once

#include <memory>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"

namespace platform {

class AudioSystem;

// Plays one clip at a time from a scene object. The settings are kept on the component and
// handed to the engine's audio backend (one voice per source, taken on first use and given back
// when the component is destroyed). A source plays only while it is enabled on an active
// object: disabling it or deactivating its object stops it, as a speaker switched off would.
class AudioSource final : public Component {
public:
    static constexpr float MinimumPitch = 0.01f;  // the backends need a speed above 0

    AudioSource();
    ~AudioSource() override;

    const std::shared_ptr<const AudioClip>& Clip() const { return _clip; }
    // Stops the source: the old clip's playback does not carry over to the new one.
    void SetClip(std::shared_ptr<const AudioClip> clip);
    bool Loop() const { return _loop; }
    void SetLoop(bool loop);
    float Volume() const { return _volume; }
    void SetVolume(float volume);  // clamped to [0, 1]
    float Pitch() const { return _pitch; }
    void SetPitch(float pitch);  // clamped to at least MinimumPitch
    // 0: plain stereo, not placed in the world; 1: fully placed at this object's position.
    float SpatialBlend() const { return _spatialBlend; }
    void SetSpatialBlend(float blend);  // clamped to [0, 1]

    // Plays the clip from its beginning, restarting it when it is already playing. Without a
    // clip nothing plays; on a disabled source or inactive object a warning is logged instead.
    void Play();
    void Stop();
    bool IsPlaying() const;
    double PlaybackTime() const;  // seconds into the clip; 0 when stopped

protected:
    void LateUpdate() override;
    void OnDisable() override;

private:
    bool EnsureVoice();
    void PushPlacement();

    std::shared_ptr<const AudioClip> _clip;
    bool _loop = false;
    float _volume = 1.0f;
    float _pitch = 1.0f;
    float _spatialBlend = 0.0f;
    AudioSystem* _system = nullptr;  // set with the voice; the engine outlives its components
    AudioBackend::VoiceId _voice = 0;
};

}  // namespace platform

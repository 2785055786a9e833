/*
 * Stores the sound settings on the component and mirrors them to a backend voice. Before the first
 * Play that finds an engine, the setters only store; EnsureVoice then takes a voice and hands over
 * everything stored so far, and after that the setters forward each change themselves. A non-null
 * _system marks that this has happened and guards the backend calls.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <utility>

#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"

namespace platform {

AudioSource::AudioSource() = default;

AudioSource::~AudioSource() {
    if (_system != nullptr) {
        _system->ReleaseVoice(_voice);
    }
}

bool AudioSource::EnsureVoice() {
    if (_system == nullptr) {
        Engine* engine = Engine::Current();
        // Nothing is stored without an engine, so the next Play tries again.
        if (engine == nullptr) {
            return false;
        }
        _system = &engine->GetModule<AudioSystem>();
        // The answer may be 0, but _system is already set, so a source that got no voice does not
        // ask for one again.
        _voice = _system->AcquireVoice();
        AudioBackend& backend = _system->Backend();
        backend.SetClip(_voice, _clip);
        backend.SetLoop(_voice, _loop);
        backend.SetGain(_voice, _volume);
        backend.SetPitch(_voice, _pitch);
        PushPlacement();
    }
    return _voice != 0;
}

void AudioSource::PushPlacement() {
    // The transform is read only for a placed source; otherwise the backend gets a zero position.
    _system->Backend().SetPlacement(_voice, _spatialBlend,
                                    _spatialBlend > 0.0f ? transform().Position() : Vector3{0.0f});
}

void AudioSource::SetClip(std::shared_ptr<const AudioClip> clip) {
    _clip = std::move(clip);
    if (_system != nullptr) {
        _system->Backend().SetClip(_voice, _clip);
    }
}

void AudioSource::SetLoop(bool loop) {
    _loop = loop;
    if (_system != nullptr) {
        _system->Backend().SetLoop(_voice, _loop);
    }
}

void AudioSource::SetVolume(float volume) {
    _volume = std::clamp(volume, 0.0f, 1.0f);
    if (_system != nullptr) {
        _system->Backend().SetGain(_voice, _volume);
    }
}

void AudioSource::SetPitch(float pitch) {
    _pitch = std::max(pitch, MinimumPitch);
    if (_system != nullptr) {
        _system->Backend().SetPitch(_voice, _pitch);
    }
}

void AudioSource::SetSpatialBlend(float blend) {
    _spatialBlend = std::clamp(blend, 0.0f, 1.0f);
    if (_system != nullptr) {
        PushPlacement();
    }
}

void AudioSource::Play() {
    if (!IsActiveAndEnabled()) {
        Log::Warning("AudioSource on '{0}' cannot play while disabled or inactive",
                     gameObject().Name());
        return;
    }
    if (EnsureVoice()) {
        // The object may have moved since the last LateUpdate, so the sound starts from where it
        // is now.
        PushPlacement();
        _system->Backend().Play(_voice);
    }
}

void AudioSource::Stop() {
    if (_system != nullptr) {
        _system->Backend().Stop(_voice);
    }
}

bool AudioSource::IsPlaying() const {
    return _system != nullptr && _system->Backend().IsPlaying(_voice);
}

double AudioSource::PlaybackTime() const {
    return _system != nullptr ? _system->Backend().PlaybackTime(_voice) : 0.0;
}

void AudioSource::LateUpdate() {
    // Placed sources follow their object; unplaced ones have nothing to follow.
    if (_spatialBlend > 0.0f && _system != nullptr) {
        PushPlacement();
    }
}

void AudioSource::OnDisable() {
    Stop();
}

}  // namespace platform

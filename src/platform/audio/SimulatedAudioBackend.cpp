/*
 * Tracks what each voice would be playing without making a sound. Play and Stop set a voice's
 * state, and Advance alone moves its position, counted in seconds of the clip, until the clip
 * wraps or ends. Ids are slot numbers plus one and are reused after DestroyVoice; Find turns away
 * 0, unknown and freed ids, which the methods that use it then ignore or report as not playing.
 */
#include "platform/audio/SimulatedAudioBackend.h"

#include <cmath>
#include <utility>

namespace platform {

SimulatedAudioBackend::SimulatedAudioBackend(std::string reason) : _reason(std::move(reason)) {}

std::string SimulatedAudioBackend::Description() const {
    return "simulated (" + _reason + ")";
}

AudioBackend::VoiceId SimulatedAudioBackend::CreateVoice() {
    VoiceId id = 0;
    if (!_free.empty()) {
        id = _free.back();
        _free.pop_back();
    } else {
        _voices.emplace_back();
        id = static_cast<VoiceId>(_voices.size());
    }
    // Clears whatever an earlier holder of the id left behind.
    _voices[id - 1] = Voice{};
    _voices[id - 1].used = true;
    return id;
}

void SimulatedAudioBackend::DestroyVoice(VoiceId voice) {
    if (Voice* v = Find(voice)) {
        *v = Voice{};
        _free.push_back(voice);
    }
}

SimulatedAudioBackend::Voice* SimulatedAudioBackend::Find(VoiceId voice) {
    if (voice == 0 || voice > _voices.size() || !_voices[voice - 1].used) {
        return nullptr;
    }
    return &_voices[voice - 1];
}

const SimulatedAudioBackend::Voice* SimulatedAudioBackend::Find(VoiceId voice) const {
    // The other overload changes nothing itself, so the cast lets both share one check.
    return const_cast<SimulatedAudioBackend*>(this)->Find(voice);
}

void SimulatedAudioBackend::SetClip(VoiceId voice, std::shared_ptr<const AudioClip> clip) {
    if (Voice* v = Find(voice)) {
        v->clip = std::move(clip);
        v->playing = false;
        v->position = 0.0;
    }
}

void SimulatedAudioBackend::SetLoop(VoiceId voice, bool loop) {
    if (Voice* v = Find(voice)) {
        v->loop = loop;
    }
}

// Loudness and placement change nothing about how long a voice plays, so there is nothing to
// keep of them.
void SimulatedAudioBackend::SetGain(VoiceId, float) {}
void SimulatedAudioBackend::SetPlacement(VoiceId, float, const Vector3&) {}
void SimulatedAudioBackend::SetListener(const Vector3&, const Quaternion&) {}

void SimulatedAudioBackend::SetPitch(VoiceId voice, float pitch) {
    if (Voice* v = Find(voice)) {
        v->pitch = pitch;
    }
}

void SimulatedAudioBackend::Play(VoiceId voice) {
    if (Voice* v = Find(voice)) {
        // Without a clip the voice does not play, and SetClip stops it before a new Play. A
        // playing voice therefore has a clip, which Advance relies on.
        v->playing = v->clip != nullptr;
        v->position = 0.0;
    }
}

void SimulatedAudioBackend::Stop(VoiceId voice) {
    if (Voice* v = Find(voice)) {
        v->playing = false;
        v->position = 0.0;
    }
}

bool SimulatedAudioBackend::IsPlaying(VoiceId voice) const {
    const Voice* v = Find(voice);
    return v != nullptr && v->playing;
}

double SimulatedAudioBackend::PlaybackTime(VoiceId voice) const {
    const Voice* v = Find(voice);
    return v != nullptr && v->playing ? v->position : 0.0;
}

void SimulatedAudioBackend::SetPaused(bool paused) {
    _paused = paused;
}

void SimulatedAudioBackend::Advance(double seconds) {
    // Positions stand still, but the voices still report that they are playing.
    if (_paused) {
        return;
    }
    for (Voice& v : _voices) {
        if (!v.playing) {
            continue;
        }
        const double length = static_cast<double>(v.clip->FrameCount()) / v.clip->SampleRate();
        // Pitch is speed: at pitch 2, half a second of real time covers one second of the clip.
        v.position += seconds * v.pitch;
        if (v.position < length) {
            continue;
        }
        // An empty clip has length 0 and stops even when looping, because fmod by zero gives no
        // number.
        if (v.loop && length > 0.0) {
            // Keeps the overshoot, so the loop stays in time: in a 2 s clip, 1.75 plus 0.5 wraps
            // to 0.25. A step longer than the clip wraps correctly too.
            v.position = std::fmod(v.position, length);
        } else {
            v.playing = false;
            v.position = 0.0;
        }
    }
}

}  // namespace platform

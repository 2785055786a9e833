#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace platform {

// What actually makes the sound of the audio sources: a mixer on a sound device, or a clock that
// only keeps time. Each audio source owns one voice; the voice keeps the source's clip, loop
// flag, gain, pitch and placement and answers whether it is playing. Main thread only.
class AudioBackend {
public:
    enum class Kind : int { Simulated, OpenAL };
    // 0 is never a voice: CreateVoice returns it when the backend has no voice left, and every
    // operation ignores it.
    using VoiceId = uint32_t;

    virtual ~AudioBackend() = default;

    virtual Kind GetKind() const = 0;
    // One line for the log: what plays the sound (device name, or why there is none).
    virtual std::string Description() const = 0;

    virtual VoiceId CreateVoice() = 0;
    virtual void DestroyVoice(VoiceId voice) = 0;

    // Changing the clip stops the voice. A null clip leaves it with nothing to play.
    virtual void SetClip(VoiceId voice, std::shared_ptr<const AudioClip> clip) = 0;
    virtual void SetLoop(VoiceId voice, bool loop) = 0;
    virtual void SetGain(VoiceId voice, float gain) = 0;    // 0 to 1
    virtual void SetPitch(VoiceId voice, float pitch) = 0;  // playback speed factor, above 0
    // Spatial blend 0 plays the clip as it is, unplaced; 1 places it at `worldPosition`
    // relative to the listener; values between move it part of the way.
    virtual void SetPlacement(VoiceId voice, float spatialBlend, const Vector3& worldPosition) = 0;
    virtual void SetListener(const Vector3& position, const Quaternion& rotation) = 0;

    // Starts the clip from its beginning (again, when already playing). Without a clip nothing
    // plays.
    virtual void Play(VoiceId voice) = 0;
    virtual void Stop(VoiceId voice) = 0;
    virtual bool IsPlaying(VoiceId voice) const = 0;
    // Seconds into the clip of the current playback; 0 when stopped.
    virtual double PlaybackTime(VoiceId voice) const = 0;

    // Called once per frame with the frame's unscaled seconds. A device mixes in real time and
    // may ignore it; a backend without a device lets its voices play on by that much.
    virtual void Advance(double seconds) = 0;
    // Holds every voice where it is (true) and lets them go on (false), as the app leaves and
    // regains the foreground. Paused voices still count as playing, and keep their time.
    virtual void SetPaused(bool paused) = 0;
};

}  // namespace platform

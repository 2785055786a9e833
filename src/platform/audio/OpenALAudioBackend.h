#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioBackend.h"

namespace platform {

// The backend that plays through OpenAL Soft: one AL source per voice, one AL buffer per clip
// (uploaded on first use as 16-bit PCM and kept, with the clip, as long as the backend lives).
// Coordinates are converted from the engine's left-handed space to OpenAL's right-handed one.
//
// A device backend mixes on OpenAL's own thread in real time, so Advance does nothing. A
// loopback backend has no output device: it mixes only inside Advance, exactly as many stereo
// float frames as the seconds given, and keeps them for inspection. Loopback lets the real mixer
// run in game time, which is how its behaviour is tested.
class OpenALAudioBackend final : public AudioBackend {
public:
    // The system's default output device, or null when none opens (no sound card, no server).
    static std::unique_ptr<OpenALAudioBackend> OpenDefaultDevice();
    // A loopback device mixing at `sampleRate`, or null when the library cannot make one.
    static std::unique_ptr<OpenALAudioBackend> OpenLoopback(int sampleRate);

    ~OpenALAudioBackend() override;

    Kind GetKind() const override { return Kind::OpenAL; }
    std::string Description() const override;

    VoiceId CreateVoice() override;
    void DestroyVoice(VoiceId voice) override;
    void SetClip(VoiceId voice, std::shared_ptr<const AudioClip> clip) override;
    void SetLoop(VoiceId voice, bool loop) override;
    void SetGain(VoiceId voice, float gain) override;
    void SetPitch(VoiceId voice, float pitch) override;
    void SetPlacement(VoiceId voice, float spatialBlend, const Vector3& worldPosition) override;
    void SetListener(const Vector3& position, const Quaternion& rotation) override;
    void Play(VoiceId voice) override;
    void Stop(VoiceId voice) override;
    bool IsPlaying(VoiceId voice) const override;
    double PlaybackTime(VoiceId voice) const override;
    void Advance(double seconds) override;
    void SetPaused(bool paused) override;

    // Loopback only: the interleaved stereo samples mixed by the latest Advance (empty for a
    // device backend).
    const std::vector<float>& MixedSamples() const;

private:
    struct Impl;
    explicit OpenALAudioBackend(std::unique_ptr<Impl> impl);

    std::unique_ptr<Impl> _impl;
};

}  // namespace platform

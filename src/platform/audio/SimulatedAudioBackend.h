#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioBackend.h"

namespace platform {

// The backend for runs without a sound device (headless runs, tests, machines with no sound
// card): no sample is mixed, but every voice keeps time as a device would. A voice plays for its
// clip's length divided by its pitch, counted in the seconds given to Advance; a looping voice
// plays until stopped. Runs are therefore reproducible frame by frame.
class SimulatedAudioBackend final : public AudioBackend {
public:
    explicit SimulatedAudioBackend(std::string reason);

    Kind GetKind() const override { return Kind::Simulated; }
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

private:
    struct Voice {
        bool used = false;
        std::shared_ptr<const AudioClip> clip;
        bool loop = false;
        float pitch = 1.0f;
        bool playing = false;
        double position = 0.0;  // seconds into the clip
    };

    Voice* Find(VoiceId voice);
    const Voice* Find(VoiceId voice) const;

    std::string _reason;
    std::vector<Voice> _voices;  // voice id N lives at index N - 1
    std::vector<VoiceId> _free;
    bool _paused = false;
};

}  // namespace platform

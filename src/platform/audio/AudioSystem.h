#pragma once

#include <cstddef>
#include <memory>

#include "platform/audio/AudioBackend.h"
#include "platform/core/EngineModule.h"
#include "platform/core/Subscription.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace platform {

class Engine;

// The engine's sound subsystem: picks the backend that plays the audio sources and lets its
// voices play on at the start of every frame (the Input phase), by the frame's unscaled seconds,
// since sound runs in real time whatever the time scale.
//
// The backend is OpenAL Soft on the default sound device when a device was requested and one
// opens, and the simulated backend otherwise. Which one is used is logged once, at debug level,
// when the subsystem starts.
class AudioSystem final : public EngineModule {
public:
    explicit AudioSystem(Engine& engine);
    ~AudioSystem() override;

    // Whether audio subsystems started from now on try the sound device. Off by default, so
    // tests and headless runs never touch one and stay reproducible; the windowed game turns it
    // on before its engine starts.
    static void SetDeviceRequested(bool requested);
    static bool DeviceRequested();

    AudioBackend& Backend() { return *_backend; }
    AudioBackend::Kind BackendKind() const { return _backend->GetKind(); }

    // Puts another backend in place (tests run the real mixer through a loopback backend). Only
    // possible while no audio source holds a voice: answers false and keeps the current backend
    // otherwise.
    bool UseBackend(std::unique_ptr<AudioBackend> backend);

    // Where the sounds are heard from, for sources with a spatial blend above 0.
    void SetListener(const Vector3& position, const Quaternion& rotation);

    // For AudioSource: one voice per source, for as long as the source lives.
    AudioBackend::VoiceId AcquireVoice();
    void ReleaseVoice(AudioBackend::VoiceId voice);

private:
    std::unique_ptr<AudioBackend> _backend;
    std::size_t _voiceCount = 0;
    Subscription _lifecycle;  // pauses the backend while the app is in the background
    bool _paused = false;
};

}  // namespace platform

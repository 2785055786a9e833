/*
 * Chooses a backend on construction, drives it from the engine's audio clock step and the app's
 * lifecycle events, and counts the voices handed out. The device request is a flag shared by the
 * whole process and read during construction, so setting it later does not change a running
 * subsystem.
 */
#include "platform/audio/AudioSystem.h"

#include <utility>

#include "platform/audio/OpenALAudioBackend.h"
#include "platform/audio/SimulatedAudioBackend.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace platform {

namespace {

bool g_deviceRequested = false;

std::unique_ptr<AudioBackend> ChooseBackend() {
    if (!g_deviceRequested) {
        return std::make_unique<SimulatedAudioBackend>("no sound device requested");
    }
    if (std::unique_ptr<OpenALAudioBackend> device = OpenALAudioBackend::OpenDefaultDevice()) {
        return device;
    }
    return std::make_unique<SimulatedAudioBackend>("no sound device could be opened");
}

}  // namespace

AudioSystem::AudioSystem(Engine& engine) : _backend(ChooseBackend()) {
    Log::Debug("Audio backend: {0}", _backend->Description());
    engine.AddPhaseStep(PhaseStep::AudioClock,
                        [this] { _backend->Advance(Time::UnscaledDeltaTime()); });
    _lifecycle = engine.LifecycleObserver().Subscribe([this](const AppLifecycleEvent& event) {
        if (event == AppLifecycleEvent::WillEnterBackground ||
            event == AppLifecycleEvent::DidEnterForeground) {
            _paused = event == AppLifecycleEvent::WillEnterBackground;
            _backend->SetPaused(_paused);
        }
    });
}

AudioSystem::~AudioSystem() {
    // The callback captures this, so the subscription ends before the members are destroyed.
    _lifecycle.Dispose();
}

void AudioSystem::SetDeviceRequested(bool requested) {
    g_deviceRequested = requested;
}

bool AudioSystem::DeviceRequested() {
    return g_deviceRequested;
}

bool AudioSystem::UseBackend(std::unique_ptr<AudioBackend> backend) {
    // Voice ids belong to the backend that made them, so a swap must wait until no source holds
    // one.
    if (backend == nullptr || _voiceCount > 0) {
        return false;
    }
    _backend = std::move(backend);
    // A swap made while the app is in the background has to carry the pause over.
    _backend->SetPaused(_paused);
    Log::Debug("Audio backend: {0}", _backend->Description());
    return true;
}

void AudioSystem::SetListener(const Vector3& position, const Quaternion& rotation) {
    _backend->SetListener(position, rotation);
}

AudioBackend::VoiceId AudioSystem::AcquireVoice() {
    const AudioBackend::VoiceId voice = _backend->CreateVoice();
    // A failed voice is not counted, matching ReleaseVoice, which skips 0; otherwise the count
    // would never return to zero.
    if (voice != 0) {
        ++_voiceCount;
    }
    return voice;
}

void AudioSystem::ReleaseVoice(AudioBackend::VoiceId voice) {
    if (voice == 0) {
        return;
    }
    _backend->DestroyVoice(voice);
    --_voiceCount;
}

}  // namespace platform

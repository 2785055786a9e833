/*
 * Plays voices through OpenAL sources and keeps all library state in Impl. The two factories open
 * a device, let Impl::Open create the context, and wrap the result; Find then turns a voice id
 * into its slot and makes the context current, so the voice methods can call AL straight away.
 * Placement depends on both the voice and the listener, so a change to either goes through
 * ApplyPlacement. The presence of renderSamples tells a loopback backend from a device one, which
 * decides what Advance and SetPaused do.
 */
#include "platform/audio/OpenALAudioBackend.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <unordered_map>
#include <utility>

#include "platform/core/Log.h"

namespace platform {

namespace {

// The engine is left-handed with +Z forward; OpenAL is right-handed with -Z forward.
void ToOpenAL(const Vector3& v, ALfloat out[3]) {
    // Negating z alone swaps the handedness: forward (0, 0, 1) becomes (0, 0, -1), while right and
    // up stay as they are.
    out[0] = v.x;
    out[1] = v.y;
    out[2] = -v.z;
}

std::vector<int16_t> ToPcm16(const std::vector<float>& samples) {
    std::vector<int16_t> pcm(samples.size());
    std::transform(samples.begin(), samples.end(), pcm.begin(), [](float s) {
        // Clamped first, since a louder sample would not fit in 16 bits. For example 0.5 scales to
        // 16383.5 and rounds to 16384, and -1 gives -32767.
        return static_cast<int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
    });
    return pcm;
}

// Opening a device makes OpenAL Soft try its backends in turn, and on a machine without a sound
// card each failing one (and ALSA's own configuration code) prints to the process's standard
// error: nine lines of noise before the game falls back and names its backend. While this
// lives, standard error goes nowhere, unless the player asked for the engine's own lines.
class StandardErrorMuted {
public:
    StandardErrorMuted() {
        // Returning here leaves _saved at -1, so the destructor has nothing to restore.
        if (Log::MinimumLevel() == LogLevel::Debug) {
            return;
        }
        // Text buffered before the switch still belongs on the real standard error.
        std::fflush(stderr);
        const int nowhere = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        // Keeps a second descriptor for the real standard error. If either call fails, _saved is
        // -1 and the output is left as it was.
        _saved = nowhere >= 0 ? ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0) : -1;
        if (_saved >= 0) {
            ::dup2(nowhere, STDERR_FILENO);
        }
        // After dup2 the standard error descriptor refers to /dev/null by itself, so this one is
        // no longer needed.
        if (nowhere >= 0) {
            ::close(nowhere);
        }
    }
    ~StandardErrorMuted() {
        if (_saved >= 0) {
            // Flushed before the real descriptor returns, so that text buffered in the meantime
            // goes nowhere too.
            std::fflush(stderr);
            ::dup2(_saved, STDERR_FILENO);
            ::close(_saved);
        }
    }
    // A copy would restore and close the same saved descriptor a second time.
    StandardErrorMuted(const StandardErrorMuted&) = delete;
    StandardErrorMuted& operator=(const StandardErrorMuted&) = delete;

private:
    int _saved = -1;
};

}  // namespace

// Owns the device, the context and everything made in it. Slots in voices are never removed, only
// marked unused and listed in freeVoices, so the ids of the other voices stay valid.
struct OpenALAudioBackend::Impl {
    struct Voice {
        ALuint source = 0;
        bool used = false;
        bool hasClip = false;
        float spatialBlend = 0.0f;
        Vector3 worldPosition{0.0f};
        bool pausedByApp = false;  // paused by SetPaused, to be resumed by it
    };
    struct Buffer {
        std::shared_ptr<const AudioClip> clip;  // keeps the clip's address from being reused
        ALuint buffer = 0;
    };

    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    std::string description;
    // Loopback devices only: the renderer, the mixing rate, and the mixed output.
    LPALCRENDERSAMPLESSOFT renderSamples = nullptr;
    int loopbackRate = 0;
    // The part of a frame that earlier Advance calls could not render yet, below 1 between calls.
    double pendingFrames = 0.0;
    std::vector<float> mixed;

    std::vector<Voice> voices;  // voice id N lives at index N - 1
    std::vector<VoiceId> freeVoices;
    std::unordered_map<const AudioClip*, Buffer> buffers;
    Vector3 listenerPosition{0.0f};
    // Limits the error about missing sources to one line per backend.
    bool warnedNoSource = false;
    bool paused = false;

    ~Impl() {
        // The deletions below act on the current context, so it must be ours. The order matters:
        // sources, buffers, context, device.
        Bind();
        for (Voice& v : voices) {
            if (v.used) {
                alDeleteSources(1, &v.source);
            }
        }
        // OpenAL refuses to delete a buffer that is attached to a source, which is why the sources
        // go first.
        for (auto& [clip, entry] : buffers) {
            alDeleteBuffers(1, &entry.buffer);
        }
        // A context should not be current when it is destroyed; one that belongs to another
        // backend is left in place.
        if (alcGetCurrentContext() == context) {
            alcMakeContextCurrent(nullptr);
        }
        if (context != nullptr) {
            alcDestroyContext(context);
        }
        if (device != nullptr) {
            alcCloseDevice(device);
        }
    }

    // The AL state calls act on the current context, which is process-wide: make ours current
    // in case another backend (another engine) took it.
    void Bind() const {
        if (context != nullptr && alcGetCurrentContext() != context) {
            alcMakeContextCurrent(context);
        }
    }

    Voice* Find(VoiceId id) {
        // Ids start at 1, so 0 can mean no voice. The range is tested before the slot is read, and
        // a destroyed voice is treated like an unknown one.
        if (id == 0 || id > voices.size() || !voices[id - 1].used) {
            return nullptr;
        }
        Bind();
        return &voices[id - 1];
    }

    // Returns the clip's buffer, uploading the samples the first time the clip is seen. Voices
    // that play the same clip share one buffer. Answers 0 when the upload fails.
    ALuint BufferFor(const std::shared_ptr<const AudioClip>& clip) {
        auto found = buffers.find(clip.get());
        if (found != buffers.end()) {
            return found->second.buffer;
        }
        ALuint buffer = 0;
        // Clears any older error, so the check after the upload sees only what these calls caused.
        alGetError();
        alGenBuffers(1, &buffer);
        const std::vector<int16_t> pcm = ToPcm16(clip->Samples());
        const ALenum format = clip->Channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
        alBufferData(buffer, format, pcm.data(), static_cast<ALsizei>(pcm.size() * sizeof(int16_t)),
                     clip->SampleRate());
        if (alGetError() != AL_NO_ERROR) {
            Log::Error("Audio: OpenAL could not take the samples of clip '{0}'", clip->Name());
            // A failed upload is not entered in the map, so the next SetClip with this clip tries
            // again.
            alDeleteBuffers(1, &buffer);
            return 0;
        }
        buffers.emplace(clip.get(), Buffer{clip, buffer});
        return buffer;
    }

    void ApplyPlacement(const Voice& v) const {
        ALfloat position[3];
        if (v.spatialBlend <= 0.0f) {
            // Unplaced: at the listener, so the clip's own channels reach the speakers as they are.
            alSourcei(v.source, AL_SOURCE_RELATIVE, AL_TRUE);
            ToOpenAL(Vector3{0.0f}, position);
        } else {
            alSourcei(v.source, AL_SOURCE_RELATIVE, AL_FALSE);
            const float blend = std::min(v.spatialBlend, 1.0f);
            // Slides the source along the line from the listener to its real place. With the
            // listener at x = 10, the object at x = 20 and a blend of 0.25, the sound comes from x
            // = 12.5.
            ToOpenAL(listenerPosition + blend * (v.worldPosition - listenerPosition), position);
        }
        alSourcefv(v.source, AL_POSITION, position);
    }

    static std::unique_ptr<Impl> Open(ALCdevice* device, const ALCint* attributes) {
        auto impl = std::make_unique<Impl>();
        impl->device = device;
        impl->context = alcCreateContext(device, attributes);
        if (impl->context == nullptr) {
            impl->device = nullptr;  // the caller still owns it and closes it
            return nullptr;
        }
        alcMakeContextCurrent(impl->context);
        return impl;
    }
};

OpenALAudioBackend::OpenALAudioBackend(std::unique_ptr<Impl> impl) : _impl(std::move(impl)) {}

OpenALAudioBackend::~OpenALAudioBackend() = default;

std::unique_ptr<OpenALAudioBackend> OpenALAudioBackend::OpenDefaultDevice() {
    // Lives until the function returns, so the muting covers the creation of the context as well
    // as the opening of the device.
    const StandardErrorMuted muted;
    ALCdevice* device = alcOpenDevice(nullptr);
    if (device == nullptr) {
        return nullptr;
    }
    std::unique_ptr<Impl> impl = Impl::Open(device, nullptr);
    if (impl == nullptr) {
        alcCloseDevice(device);
        return nullptr;
    }
    const ALCchar* name = alcGetString(device, ALC_DEVICE_SPECIFIER);
    // The name can be null, and appending a null pointer to a string is undefined.
    impl->description = std::string("OpenAL Soft on '") + (name != nullptr ? name : "") + "'";
    return std::unique_ptr<OpenALAudioBackend>(new OpenALAudioBackend(std::move(impl)));
}

std::unique_ptr<OpenALAudioBackend> OpenALAudioBackend::OpenLoopback(int sampleRate) {
    const StandardErrorMuted muted;
    if (sampleRate <= 0 || alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback") == ALC_FALSE) {
        return nullptr;
    }
    // Extension functions are looked up at run time, because the library may not offer them.
    auto openLoopback = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
        alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    auto renderSamples = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(
        alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    if (openLoopback == nullptr || renderSamples == nullptr) {
        return nullptr;
    }
    ALCdevice* device = openLoopback(nullptr);
    if (device == nullptr) {
        return nullptr;
    }
    // Pairs of name and value, ended by 0. Stereo float has to agree with Advance, which makes
    // room for two floats per frame.
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                                 ALC_STEREO_SOFT,
                                 ALC_FORMAT_TYPE_SOFT,
                                 ALC_FLOAT_SOFT,
                                 ALC_FREQUENCY,
                                 sampleRate,
                                 0};
    std::unique_ptr<Impl> impl = Impl::Open(device, attributes);
    if (impl == nullptr) {
        alcCloseDevice(device);
        return nullptr;
    }
    // From here on the backend counts as a loopback one.
    impl->renderSamples = renderSamples;
    impl->loopbackRate = sampleRate;
    impl->description = "OpenAL Soft loopback at " + std::to_string(sampleRate) + " Hz";
    return std::unique_ptr<OpenALAudioBackend>(new OpenALAudioBackend(std::move(impl)));
}

std::string OpenALAudioBackend::Description() const {
    return _impl->description;
}

AudioBackend::VoiceId OpenALAudioBackend::CreateVoice() {
    _impl->Bind();
    ALuint source = 0;
    // Drops an older error that would otherwise look like a failure to make this source.
    alGetError();
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR) {
        if (!_impl->warnedNoSource) {
            Log::Error("Audio: OpenAL has no source left; further audio sources stay silent");
            _impl->warnedNoSource = true;
        }
        return 0;
    }
    VoiceId id = 0;
    // Reuses a freed id before adding a slot: with voices 1 to 3, destroying 2 and creating two
    // more gives 2 and then 4.
    if (!_impl->freeVoices.empty()) {
        id = _impl->freeVoices.back();
        _impl->freeVoices.pop_back();
    } else {
        _impl->voices.emplace_back();
        id = static_cast<VoiceId>(_impl->voices.size());
    }
    // Taken only after emplace_back, which may move the slots and leave an earlier reference
    // dangling.
    Impl::Voice& v = _impl->voices[id - 1];
    v = Impl::Voice{};
    v.source = source;
    v.used = true;
    // A new AL source is not relative to the listener, so the unplaced default has to be set
    // explicitly.
    _impl->ApplyPlacement(v);
    return id;
}

void OpenALAudioBackend::DestroyVoice(VoiceId voice) {
    // An id that was already destroyed is not found, so it cannot enter the free list twice.
    if (Impl::Voice* v = _impl->Find(voice)) {
        alSourceStop(v->source);
        alDeleteSources(1, &v->source);
        *v = Impl::Voice{};
        _impl->freeVoices.push_back(voice);
    }
}

void OpenALAudioBackend::SetClip(VoiceId voice, std::shared_ptr<const AudioClip> clip) {
    Impl::Voice* v = _impl->Find(voice);
    if (v == nullptr) {
        return;
    }
    // OpenAL does not accept a new buffer on a source that is playing or paused.
    alSourceStop(v->source);
    const ALuint buffer = clip != nullptr ? _impl->BufferFor(clip) : 0;
    // Buffer 0 detaches the old clip. It stands both for a null clip and for a failed upload, and
    // hasClip is false in either case.
    alSourcei(v->source, AL_BUFFER, static_cast<ALint>(buffer));
    v->hasClip = buffer != 0;
}

void OpenALAudioBackend::SetLoop(VoiceId voice, bool loop) {
    if (Impl::Voice* v = _impl->Find(voice)) {
        alSourcei(v->source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    }
}

void OpenALAudioBackend::SetGain(VoiceId voice, float gain) {
    if (Impl::Voice* v = _impl->Find(voice)) {
        alSourcef(v->source, AL_GAIN, gain);
    }
}

void OpenALAudioBackend::SetPitch(VoiceId voice, float pitch) {
    if (Impl::Voice* v = _impl->Find(voice)) {
        alSourcef(v->source, AL_PITCH, pitch);
    }
}

void OpenALAudioBackend::SetPlacement(VoiceId voice, float spatialBlend,
                                      const Vector3& worldPosition) {
    if (Impl::Voice* v = _impl->Find(voice)) {
        v->spatialBlend = spatialBlend;
        v->worldPosition = worldPosition;
        _impl->ApplyPlacement(*v);
    }
}

void OpenALAudioBackend::SetListener(const Vector3& position, const Quaternion& rotation) {
    _impl->Bind();
    _impl->listenerPosition = position;
    ALfloat at[3];
    ALfloat up[3];
    ToOpenAL(rotation * Vec3::Forward, at);
    ToOpenAL(rotation * Vec3::Up, up);
    // OpenAL takes the forward and up vectors as one array of six values, forward first.
    const ALfloat orientation[6] = {at[0], at[1], at[2], up[0], up[1], up[2]};
    ALfloat alPosition[3];
    ToOpenAL(position, alPosition);
    alListenerfv(AL_POSITION, alPosition);
    alListenerfv(AL_ORIENTATION, orientation);
    // Partly placed voices sit between the listener and their object, so they shift when the
    // listener moves, even if the object does not. Unplaced ones are relative to the listener and
    // need no update.
    for (const Impl::Voice& v : _impl->voices) {
        if (v.used && v.spatialBlend > 0.0f) {
            _impl->ApplyPlacement(v);
        }
    }
}

void OpenALAudioBackend::Play(VoiceId voice) {
    Impl::Voice* v = _impl->Find(voice);
    if (v == nullptr) {
        return;
    }
    if (!v->hasClip) {
        alSourceStop(v->source);
        return;
    }
    // On a source that is already playing, this starts again from the beginning.
    alSourcePlay(v->source);
}

void OpenALAudioBackend::Stop(VoiceId voice) {
    if (Impl::Voice* v = _impl->Find(voice)) {
        alSourceStop(v->source);
    }
}

bool OpenALAudioBackend::IsPlaying(VoiceId voice) const {
    Impl::Voice* v = _impl->Find(voice);
    if (v == nullptr) {
        return false;
    }
    ALint state = AL_STOPPED;
    alGetSourcei(v->source, AL_SOURCE_STATE, &state);
    // A source that SetPaused has paused still counts as playing, since it will go on after the
    // resume.
    return state == AL_PLAYING || (state == AL_PAUSED && v->pausedByApp);
}

double OpenALAudioBackend::PlaybackTime(VoiceId voice) const {
    if (!IsPlaying(voice)) {
        return 0.0;
    }
    ALfloat seconds = 0.0f;
    // IsPlaying has already checked the id through Find and made the context current, so the slot
    // can be read directly.
    alGetSourcef(_impl->voices[voice - 1].source, AL_SEC_OFFSET, &seconds);
    return seconds;
}

void OpenALAudioBackend::Advance(double seconds) {
    if (_impl->renderSamples == nullptr) {
        return;
    }
    _impl->Bind();
    // Whole frames are rendered and the rest is carried over. At 22050 Hz, steps of 0.25 s are
    // 5512.5 frames each: the first renders 5512 and keeps 0.5, the second renders 5513.
    _impl->pendingFrames += seconds * _impl->loopbackRate;
    const auto frames = static_cast<ALCsizei>(std::floor(_impl->pendingFrames));
    _impl->pendingFrames -= frames;
    // Resized even for zero frames, so that MixedSamples does not show the previous mix again.
    _impl->mixed.resize(static_cast<std::size_t>(frames) * 2);
    if (frames > 0) {
        _impl->renderSamples(_impl->device, _impl->mixed.data(), frames);
    }
}

// The device stops mixing as a whole, so every source keeps its state (playing stays playing)
// and its offset. Without the pause extension the sources themselves are paused and resumed.
void OpenALAudioBackend::SetPaused(bool paused) {
    // Repeated calls with the same state change nothing.
    if (paused == _impl->paused) {
        return;
    }
    _impl->paused = paused;
    if (_impl->renderSamples != nullptr) {
        return;  // a loopback device mixes only inside Advance, which is not called in pause
    }
    if (alcIsExtensionPresent(_impl->device, "ALC_SOFT_pause_device") != ALC_FALSE) {
        const char* name = paused ? "alcDevicePauseSOFT" : "alcDeviceResumeSOFT";
        auto call = reinterpret_cast<void (*)(ALCdevice*)>(alcGetProcAddress(_impl->device, name));
        // If the function cannot be found in spite of the extension, control falls through to
        // pausing the sources one by one.
        if (call != nullptr) {
            call(_impl->device);
            return;
        }
    }
    _impl->Bind();
    for (Impl::Voice& v : _impl->voices) {
        if (!v.used) {
            continue;
        }
        ALint state = AL_STOPPED;
        alGetSourcei(v.source, AL_SOURCE_STATE, &state);
        // Marks only the sources that were playing, so that the resume does not start ones that
        // were idle when the pause began.
        if (paused && state == AL_PLAYING) {
            alSourcePause(v.source);
            v.pausedByApp = true;
        } else if (!paused && v.pausedByApp) {
            alSourcePlay(v.source);
            v.pausedByApp = false;
        }
    }
}

const std::vector<float>& OpenALAudioBackend::MixedSamples() const {
    return _impl->mixed;
}

}  // namespace platform

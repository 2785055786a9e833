/*
 * Takes over the caller's data and then checks it, so that a clip that exists has a positive rate
 * and one or two channels, and the other methods can divide by both without a test.
 */
#include "platform/audio/AudioClip.h"

#include <stdexcept>
#include <utility>

namespace platform {

AudioClip::AudioClip(std::string name, std::vector<float> samples, int sampleRate, int channels)
    : _name(std::move(name)),
      _samples(std::move(samples)),
      _sampleRate(sampleRate),
      _channels(channels) {
    if (_sampleRate <= 0) {
        throw std::invalid_argument("AudioClip '" + _name + "': the sample rate must be positive");
    }
    if (_channels != 1 && _channels != 2) {
        throw std::invalid_argument("AudioClip '" + _name +
                                    "': only mono and stereo are supported");
    }
    // Needs the channel check before it, which rules out a modulo by zero.
    if (_samples.size() % static_cast<std::size_t>(_channels) != 0) {
        throw std::invalid_argument("AudioClip '" + _name +
                                    "': the samples do not make whole frames");
    }
}

float AudioClip::Length() const {
    // Divided in double and narrowed last: 66150 frames at 44100 Hz give 1.5.
    return static_cast<float>(static_cast<double>(FrameCount()) / _sampleRate);
}

}  // namespace platform

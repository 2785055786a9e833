#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace platform {

// A sound held in memory: interleaved 32-bit float PCM samples in [-1, 1] (one per channel per
// frame), their sample rate and channel count. Clips are immutable once made and shared by
// every source and table that plays them.
class AudioClip {
public:
    // Throws std::invalid_argument for a sample rate that is not positive, a channel count other
    // than 1 (mono) or 2 (stereo), or a sample count that is not whole frames.
    AudioClip(std::string name, std::vector<float> samples, int sampleRate, int channels);

    const std::string& Name() const { return _name; }
    const std::vector<float>& Samples() const { return _samples; }  // interleaved
    int SampleRate() const { return _sampleRate; }
    int Channels() const { return _channels; }
    std::size_t FrameCount() const { return _samples.size() / static_cast<std::size_t>(_channels); }
    float Length() const;  // seconds

private:
    std::string _name;
    std::vector<float> _samples;
    int _sampleRate;
    int _channels;
};

// A clip table: designer-filled lists of clips indexed by sound id. An empty slot is null.
using AudioClipList = std::vector<std::shared_ptr<const AudioClip>>;

}  // namespace platform

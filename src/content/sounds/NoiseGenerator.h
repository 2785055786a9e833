#pragma once

#include <cstdint>

namespace content {

// White noise for the synthesized sounds, from its own fixed seed: the sounds come out the same
// on every start, and making them never draws from the game's random source.
class NoiseGenerator {
public:
    explicit NoiseGenerator(uint32_t seed) : _state(seed != 0 ? seed : 1u) {}

    // Uniform in [-1, 1).
    float Next() {
        // xorshift32
        _state ^= _state << 13;
        _state ^= _state >> 17;
        _state ^= _state << 5;
        return static_cast<float>(_state) / 2147483648.0f - 1.0f;
    }

private:
    uint32_t _state;
};

}  // namespace content

#pragma once

#include <cstdint>
#include <random>

namespace platform {

// One reproducible sequence of random draws. The generator and the mapping of its output to
// ranges are written out here rather than taken from <random>'s distributions, whose results
// differ between standard libraries: a seed gives the same draws on every machine.
class RandomStream {
public:
    explicit RandomStream(uint32_t seed = 0) { Reseed(seed); }

    void Reseed(uint32_t seed);
    uint32_t Seed() const { return _seed; }

    // An integer in [min, maxExclusive); min itself when the range is empty.
    int32_t Range(int32_t min, int32_t maxExclusive);
    // A float in [min, maxInclusive]; the bounds may come in either order.
    float Range(float min, float maxInclusive);
    // A float in [0, 1].
    float Value();

private:
    uint32_t NextUInt() { return static_cast<uint32_t>(_engine()); }

    uint32_t _seed = 0;
    std::mt19937 _engine;  // its output sequence is fixed by the standard
};

}  // namespace platform

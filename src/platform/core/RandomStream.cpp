#include "platform/core/RandomStream.h"

namespace platform {

void RandomStream::Reseed(uint32_t seed) {
    _seed = seed;
    _engine.seed(seed);
}

int32_t RandomStream::Range(int32_t min, int32_t maxExclusive) {
    if (maxExclusive <= min) {
        return min;
    }
    // Rejection sampling keeps every value equally likely.
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - min);
    const uint64_t limit = (uint64_t{1} << 32) - ((uint64_t{1} << 32) % span);
    uint64_t draw;
    do {
        draw = NextUInt();
    } while (draw >= limit);
    return static_cast<int32_t>(min + static_cast<int64_t>(draw % span));
}

float RandomStream::Value() {
    return static_cast<float>(static_cast<double>(NextUInt()) / 4294967295.0);
}

float RandomStream::Range(float min, float maxInclusive) {
    // Two statements, so that no compiler fuses them into one multiply-add: a fused result
    // rounds differently, and draws would differ between processors that have one and those
    // that do not.
    const float offset = (maxInclusive - min) * Value();
    return min + offset;
}

}  // namespace platform

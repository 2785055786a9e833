#include "platform/core/Random.h"

#include <random>

namespace platform {

namespace {

struct RandomState {
    uint32_t seed = 0;
    std::mt19937 engine{0};
};

RandomState& State() {
    static RandomState state;
    return state;
}

}  // namespace

void Random::InitState(uint32_t seed) {
    State().seed = seed;
    State().engine.seed(seed);
}

uint32_t Random::Seed() {
    return State().seed;
}

uint32_t Random::NextUInt() {
    return static_cast<uint32_t>(State().engine());
}

int32_t Random::Range(int32_t min, int32_t maxExclusive) {
    if (maxExclusive <= min) {
        return min;
    }
    // Rejection sampling keeps every value equally likely; the distributions of <random> are
    // not reproducible across standard libraries, this is.
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - min);
    const uint64_t limit = (uint64_t{1} << 32) - ((uint64_t{1} << 32) % span);
    uint64_t draw;
    do {
        draw = NextUInt();
    } while (draw >= limit);
    return static_cast<int32_t>(min + static_cast<int64_t>(draw % span));
}

float Random::Value() {
    return static_cast<float>(static_cast<double>(NextUInt()) / 4294967295.0);
}

float Random::Range(float min, float maxInclusive) {
    return min + (maxInclusive - min) * Value();
}

}  // namespace platform

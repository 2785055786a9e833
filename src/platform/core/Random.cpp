#include "platform/core/Random.h"

namespace platform {

namespace {

struct Streams {
    RandomStream play;
    RandomStream looks;
};

Streams& State() {
    static Streams streams;
    return streams;
}

// A fixed mix of the play seed (one round of SplitMix32), so that the looks stream neither
// repeats the play stream nor takes a draw from it.
uint32_t LooksSeed(uint32_t seed) {
    uint32_t z = seed + 0x9E3779B9u;
    z = (z ^ (z >> 16)) * 0x85EBCA6Bu;
    z = (z ^ (z >> 13)) * 0xC2B2AE35u;
    return z ^ (z >> 16);
}

}  // namespace

void Random::InitState(uint32_t seed) {
    State().play.Reseed(seed);
    State().looks.Reseed(LooksSeed(seed));
}

uint32_t Random::Seed() {
    return State().play.Seed();
}

int32_t Random::Range(int32_t min, int32_t maxExclusive) {
    return State().play.Range(min, maxExclusive);
}

float Random::Range(float min, float maxInclusive) {
    return State().play.Range(min, maxInclusive);
}

float Random::Value() {
    return State().play.Value();
}

RandomStream& Random::Looks() {
    return State().looks;
}

}  // namespace platform

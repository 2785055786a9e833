#pragma once

#include <cstdint>

#include "platform/core/RandomStream.h"

namespace platform {

// The game's seeded sources of random draws. Every draw of play goes through the static
// operations, so a run is reproduced exactly by its seed. Looks (particles, effects' variety)
// draw from their own stream, Looks(), seeded from the same seed: a visual change, which may
// draw more or fewer numbers, never shifts a draw of play. (Cryptographic randomness comes from
// the crypto layer.)
class Random {
public:
    // Seeds the play stream with `seed` and the looks stream with a value derived from it.
    static void InitState(uint32_t seed);
    static uint32_t Seed();

    // An integer in [min, maxExclusive); min itself when the range is empty.
    static int32_t Range(int32_t min, int32_t maxExclusive);
    // A float in [min, maxInclusive]; the bounds may come in either order.
    static float Range(float min, float maxInclusive);
    // A float in [0, 1].
    static float Value();

    // The stream for draws that only change how things look.
    static RandomStream& Looks();
};

}  // namespace platform

#pragma once

#include <cstdint>

namespace platform {

// The game's one seeded source of random draws. Every gameplay draw goes through it, so a run is
// reproduced exactly by its seed. (Cryptographic randomness comes from the crypto layer.)
class Random {
public:
    static void InitState(uint32_t seed);
    static uint32_t Seed();

    // An integer in [min, maxExclusive); min itself when the range is empty.
    static int32_t Range(int32_t min, int32_t maxExclusive);
    // A float in [min, maxInclusive]; the bounds may come in either order.
    static float Range(float min, float maxInclusive);
    // A float in [0, 1].
    static float Value();

private:
    static uint32_t NextUInt();
};

}  // namespace platform

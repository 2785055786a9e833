#pragma once

#include <string>

namespace platform {

// Where one layer of an animator stands.
struct AnimatorStateInfo {
    std::string name;  // the current state; empty before the layer's first update
    int layer = 0;
    // Seconds in the state over its length. It keeps counting on a looping state (1.5: halfway
    // through the second pass) and past 1 on a finished one; a state of length 0 reads 1.
    float normalizedTime = 0.0f;
    float length = 0.0f;  // seconds
    bool loop = false;
};

}  // namespace platform

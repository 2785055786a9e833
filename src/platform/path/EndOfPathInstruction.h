#pragma once

#include <cstdint>

namespace platform {

// What a path query does with a distance outside [0, length].
enum class EndOfPathInstruction : int32_t {
    Loop,     // wraps around: the distance is taken modulo the length
    Reverse,  // runs back and forth: past the end the path is walked backwards, and so on
    Stop,     // holds: past the end the point stays at the end, below 0 at the start
};

}  // namespace platform

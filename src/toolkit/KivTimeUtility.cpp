/*
 * Turns a length in seconds into a clock text by taking off whole hours, then whole minutes, and
 * printing what remains: 3725.5 gives 1 hour, 2 minutes from the remaining 125.5, then 05.50.
 */
#include "toolkit/KivTimeUtility.h"

#include <fmt/format.h>

#include <cmath>
#include <cstdint>
#include <limits>

namespace toolkit {

namespace {

// Truncation toward zero that stays defined for quotients beyond the 32-bit range.
int32_t Truncate(double value) {
    constexpr double Max = std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(value < Max ? value : Max);
}

}  // namespace

std::string KivTimeUtility::GetTimerString(float sec) {
    // Negated so that NaN, which fails every comparison, also takes this exit.
    if (!(sec > 0.0f) || !std::isfinite(sec)) {
        return "--:--:--.--";
    }
    const int32_t hours = Truncate(static_cast<double>(sec) / 3600.0);
    // Multiplied in 64 bits because a clamped hour count times 3600 would overflow int32_t.
    sec -= static_cast<float>(static_cast<int64_t>(hours) * 3600);
    const int32_t minutes = Truncate(static_cast<double>(sec) / 60.0);
    sec -= static_cast<float>(static_cast<int64_t>(minutes) * 60);
    return fmt::format("{:02d}:{:02d}:{:05.2f}", hours, minutes, sec);
}

}  // namespace toolkit

#include "game/flow/OneDecimal.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

#include <fmt/format.h>

namespace game {

std::string OneDecimal(float value) {
    // The shortest decimal that reads back as `value`, in plain digits for any magnitude that
    // fits the arithmetic below; anything else (not finite, or beyond a trillion) is left to
    // fmt, where the two roundings no longer differ in a way anyone reads.
    if (!std::isfinite(value) || std::fabs(value) >= 1e12f) {
        return fmt::format("{:.1f}", value);
    }
    const std::string shortest = fmt::format("{}", std::fabs(value));
    const std::size_t exponentAt = shortest.find('e');
    if (exponentAt != std::string::npos) {
        // Written with an exponent only below 1e-4: far from a half-tenth, so zero either way.
        return fmt::format("{:.1f}", value);
    }
    const std::size_t pointAt = shortest.find('.');
    const std::string whole = shortest.substr(0, pointAt);
    const std::string fraction = pointAt == std::string::npos ? "" : shortest.substr(pointAt + 1);
    // Tenths, rounded up by the hundredths digit: the digits past it cannot matter once it is
    // known, because halves round away from zero.
    int64_t tenths = std::strtoll(whole.c_str(), nullptr, 10) * 10;
    if (!fraction.empty()) {
        tenths += fraction[0] - '0';
    }
    if (fraction.size() > 1 && fraction[1] >= '5') {
        ++tenths;
    }
    const bool negative = std::signbit(value) && tenths != 0;
    return fmt::format("{}{}.{}", negative ? "-" : "", tenths / 10, tenths % 10);
}

}  // namespace game

#pragma once

#include <string>

namespace toolkit {

// Time texts for the game's displays.
class KivTimeUtility {
public:
    // A date-and-time format offered to callers.
    static constexpr const char* DateTimeFormat = "yyyy/MM/dd HH:mm:ss";

    // "hh:mm:ss.ss" for a positive number of seconds: hours and minutes truncated (hours may
    // take more than two digits), seconds rounded to two decimals (so 59.996 shows as 60.00).
    // Zero, negative and non-finite times give "--:--:--.--".
    static std::string GetTimerString(float sec);
};

}  // namespace toolkit

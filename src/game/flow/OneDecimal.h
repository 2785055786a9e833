#pragma once

#include <string>

namespace game {

// `value` with one decimal place, rounded as its shortest decimal form reads, halves away from
// zero: 2.25 gives "2.3", -2.25 "-2.3", 0.35 "0.4" (though the float is a little below 0.35).
// printf's rounding of the binary value would give "2.2" and "0.3".
std::string OneDecimal(float value);

}  // namespace game

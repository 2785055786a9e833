#pragma once

#include <cstdint>

namespace persistence {

// The attacks a player can own. The numbers are stored in the save file and double as the
// attack kinds of the attack manager and the indexes of the attack buttons.
enum class EPlayerAttack : int32_t {
    Thunder = 0,
    Meteor = 1,
};

}  // namespace persistence

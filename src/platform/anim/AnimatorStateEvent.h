#pragma once

#include <string>

namespace platform {

// Published by an animator each time one of its layers enters a state.
struct AnimatorStateEvent {
    std::string name;  // the state entered
    int layer = 0;
};

}  // namespace platform

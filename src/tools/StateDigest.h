#pragma once

#include <cstdint>

namespace tools {

// A 64-bit digest of the state a run's outcome depends on: the game flow's state and timer, the
// runner's and every zombie's position and state, every object in the scene with its position
// of the active scene (attacks and effects among them), and the save record (coins included). Two
// runs of the same game that agree on it at every frame played the same game.
class StateDigest {
public:
    static uint64_t OfCurrentGame();
};

}  // namespace tools

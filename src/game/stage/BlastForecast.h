#pragma once

#include <utility>
#include <vector>

#include "game/stage/AttackManager.h"
#include "platform/math/Vector3.h"

namespace game {

class InGameScene;

// Foresees whether a strike would kill the runner: its own blast, or the blast of a drum can it
// sets off, directly or down a chain of cans. The runner is taken where it stands and where it
// will be when the strike lands (a meteor falls for a while first). Reaches are measured over
// the ground, from the attacks' and the cans' volumes and the runner's trigger. It keeps its
// working lists, so that asking once a frame while a finger aims allocates nothing.
class BlastForecast {
public:
    bool ReachesRunner(const InGameScene& scene, AttackManager::EAttackType attackType,
                       const platform::Vector3& aim);

private:
    std::vector<platform::Vector3> _cans;                      // not yet set off
    std::vector<std::pair<platform::Vector3, float>> _blasts;  // where, and how far they reach
};

}  // namespace game

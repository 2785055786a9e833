#pragma once

#include <vector>

#include "game/flow/InGameManager.h"
#include "platform/core/Ref.h"

namespace game {

class GimmickActor;
class GimmickDrumCanActor;

// Gathers the props placed under it when the level starts and wires the drum cans: an attack
// volume entering a can sets off a drum-can blast at the can's place and the can vanishes for
// good. Props inactive at that moment are never wired.
class GimmickManager final : public game::InGameManager {
public:
    void OnInitialize(InGameScene& inGameScene) override;

    // Every prop found at initialisation, in hierarchy order; spent cans stay in it.
    const std::vector<platform::Ref<GimmickActor>>& Actors() const { return _actors; }

private:
    void Detonate(GimmickDrumCanActor& can);

    std::vector<platform::Ref<GimmickActor>> _actors;
};

}  // namespace game

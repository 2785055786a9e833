#pragma once

#include "game/stage/AttackActorBlast.h"

namespace game {

// The blast of an exploding drum can; it reaches neighbouring cans, which go off in turn.
class AttackActorDrumCanBomb final : public AttackActorBlast {
public:
    // The blast's volume: a ball centred on the can, which with the cans' own volumes reaches the
    // next can of a row spaced 2 units apart but not the one after. The template is built to
    // these sizes.
    static constexpr float VolumeRadius = 2.2f;
    static constexpr float VolumeCenterHeight = 0.6f;  // above the can's foot
};

}  // namespace game

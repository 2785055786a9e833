#pragma once

#include "game/stage/AttackActorBlast.h"

namespace game {

// The player's instant strike: a bolt from the sky whose volume kills what stands where it lands.
class AttackActorThunder final : public AttackActorBlast {
public:
    // The strike's volume: an upright capsule on the strike point, from below the ground to well
    // above a character's head, so that over the ground it reaches as far as its radius. The
    // template is built to these sizes.
    static constexpr float VolumeRadius = 1.25f;
    static constexpr float VolumeHeight = 6.0f;
    static constexpr float VolumeCenterHeight = 2.0f;  // above the strike point
};

}  // namespace game

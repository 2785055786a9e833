#pragma once

#include <cstdint>
#include <vector>

#include "game/flow/InGameManager.h"
#include "platform/core/Prefab.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"

namespace platform {
class Transform;
}

namespace game {

class AttackActor;

// Places attacks by kind: a fresh copy of the kind's template under the template root, started
// at a world position. Attacks destroy themselves; the manager keeps no list of them.
class AttackManager final : public game::InGameManager {
public:
    // The same numbers as the player's saved attacks and the attack buttons.
    enum class EAttackType : int32_t {
        Thunder = 0,
        Meteor = 1,
        DrumCanBomb = 2,
    };

    struct Settings {
        std::vector<platform::Prefab> templates{};          // by EAttackType
        platform::Ref<platform::Transform> templateRoot{};  // parent of every attack
    };

    // Scene building only.
    void Configure(Settings settings) { _settings = std::move(settings); }

    // Plays the kind's sound (the meteor's comes later, with its explosion), then makes and
    // starts the attack. Null, after the sound, when the kind has no template or its template no
    // AttackActor. No kind follows `targetTransform`.
    AttackActor* Set(EAttackType attackType, const platform::Vector3& position,
                     platform::Transform* targetTransform);

    // The radius of the kind's attack volume: what it kills, and the size of the rings that show
    // it (the aiming marker, the blast on the ground).
    static float BlastRadius(EAttackType attackType);

private:
    Settings _settings;
};

}  // namespace game

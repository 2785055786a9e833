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

class Effect;

// Spawns one-shot effects by type: a fresh copy of the type's template under the template root,
// shown at a world position. Effects destroy themselves; the manager keeps no list of them.
class EffectManager final : public game::InGameManager {
public:
    enum class EEffectType : int32_t {
        BreakBlock = 0,
        CrushDead = 1,
        CoinGetPlayer = 2,
        CoinGetItem = 3,
    };

    struct Settings {
        std::vector<platform::Prefab> templates{};          // by EEffectType
        platform::Ref<platform::Transform> templateRoot{};  // parent of every effect
    };

    // Scene building only.
    void Configure(Settings settings) { _settings = std::move(settings); }

    // The new effect, showing variant `index` and following `targetTransform` (may be null); null
    // when the type has no template or its template no Effect.
    Effect* Play(EEffectType effectType, const platform::Vector3& position,
                 platform::Transform* targetTransform, int32_t index);

private:
    Settings _settings;
};

}  // namespace game

#pragma once

#include <cstdint>

#include "platform/core/Component.h"

namespace game {

// Marks a trigger volume of the stage by what it is; the player's contact rules read it.
class StageCollisionAttribute final : public platform::Component {
public:
    enum class ECollisionType : int32_t {
        Goal = 0,  // reaching it ends the run
    };

    struct Settings {
        ECollisionType collisionType = ECollisionType::Goal;
    };

    // Scene and prefab building only.
    void Configure(Settings settings) { _settings = settings; }

    ECollisionType CollisionType() const { return _settings.collisionType; }

private:
    Settings _settings;
};

}  // namespace game

#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace game {

class EnemyActor;

// Marks a wake volume: the player touching it sets the listed zombies chasing. Entries may be
// empty or destroyed; readers skip them.
class EnemyAwakeCollisionAttribute final : public platform::Component {
public:
    struct Settings {
        std::vector<platform::Ref<EnemyActor>> enemys{};
    };

    // Scene building only.
    void Configure(Settings settings) { _settings = std::move(settings); }

    const std::vector<platform::Ref<EnemyActor>>& Enemys() const { return _settings.enemys; }

private:
    Settings _settings;
};

}  // namespace game

#pragma once

#include <cstdint>
#include <vector>

#include "game/flow/InGameManager.h"
#include "platform/core/Ref.h"

namespace game {

class EnemyActor;

// Owns the level's zombies, placed under its object: a zombie dies when an attack volume enters
// its trigger volume, every death is counted, and the game's start, clear and play time wake,
// stop and speed up the zombies.
class EnemyManager final : public game::InGameManager {
public:
    struct Settings {
        float speedUpInterval = 5.0f;       // seconds of frame time between two speed-ups
        float addSpeedFromInterval = 0.5f;  // units per second added to every zombie each time
    };
    // Scene building only.
    void Configure(const Settings& settings) { _settings = settings; }

    // Gathers and initialises the active zombies under this object, and subscribes to their
    // contacts and deaths and to the game's start, clear and timer.
    void OnInitialize(InGameScene& inGameScene) override;

    // Every zombie found at initialisation, in hierarchy order; dead ones stay. Entries test
    // false once their zombie has been destroyed.
    const std::vector<platform::Ref<EnemyActor>>& EnemyActors() const { return _enemyActors; }
    // Deaths published by the zombies since the scene was loaded.
    int32_t KillEnemyCount() const { return _killEnemyCount; }

private:
    void SpeedUp(float deltaTime);

    Settings _settings;
    std::vector<platform::Ref<EnemyActor>> _enemyActors;
    float _speedUpTimer = 0.0f;
    int32_t _killEnemyCount = 0;
};

}  // namespace game

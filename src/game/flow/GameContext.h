#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "game/flow/LevelContext.h"

namespace game {

// The level sequence: after LoopEndLevel the game goes back to LoopStartLevel, counting loops.
// A read-only configuration asset, made once and shared.
class GameContext {
public:
    struct Settings {
        int32_t loopStartLevel = 2;
        int32_t loopEndLevel = 6;
        std::vector<std::shared_ptr<const LevelContext>> levelContexts;  // by level number
    };

    GameContext() = default;
    explicit GameContext(Settings settings) : _settings(std::move(settings)) {}

    int32_t LoopStartLevel() const { return _settings.loopStartLevel; }
    int32_t LoopEndLevel() const { return _settings.loopEndLevel; }
    const std::vector<std::shared_ptr<const LevelContext>>& LevelContexts() const {
        return _settings.levelContexts;
    }

    // The level's entry, or null (logged as an error) when the list has none for it.
    std::shared_ptr<const LevelContext> GetLevelContext(int32_t level) const;

    // The level to play when `level` is asked for: the level itself when it has an entry;
    // otherwise, as after a clear, the next one in play order that has one (past LoopEndLevel
    // the order goes on at LoopStartLevel); failing that the lowest level with an entry; -1 when
    // no level has one.
    int32_t PlayableLevel(int32_t level) const;

private:
    Settings _settings;
};

}  // namespace game

/*
 * Looks up level entries by number and, for a level without one, walks the play order and its loop
 * until it meets an entry.
 */
#include "game/flow/GameContext.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "toolkit/KivCollectionUtility.h"

namespace game {

std::shared_ptr<const LevelContext> GameContext::GetLevelContext(int32_t level) const {
    auto context = toolkit::KivCollectionUtility::GetItemSafety(_settings.levelContexts, level);
    if (context == nullptr) {
        platform::Log::Error("[{0}]不明なlevel : {1}", "GameContext", level);
    }
    return context;
}

int32_t GameContext::PlayableLevel(int32_t level) const {
    const auto& levels = _settings.levelContexts;
    const auto playable = [&levels](int32_t candidate) {
        // The sign is tested before the cast, since a negative number would turn into a huge
        // index.
        return candidate >= 0 && static_cast<std::size_t>(candidate) < levels.size() &&
               levels[static_cast<std::size_t>(candidate)] != nullptr;
    };
    if (playable(level)) {
        return level;
    }
    const auto next = [this](int32_t candidate) {
        return candidate >= LoopEndLevel() ? LoopStartLevel() : candidate + 1;
    };
    // With the default loop of 2 to 6, a missing level 4 tries 5, 6, 2 and 3; zero or a negative
    // level starts at 1.
    int32_t candidate = level < 1 ? 1 : next(level);
    // Every level of the list is visited within this many steps, loop included.
    const std::size_t steps = levels.size() + static_cast<std::size_t>(std::max(0, LoopEndLevel()));
    for (std::size_t step = 0; step <= steps; ++step) {
        if (playable(candidate)) {
            return candidate;
        }
        candidate = next(candidate);
    }
    // Catches entries the walk does not reach, such as one at index 0 alone.
    for (std::size_t lowest = 0; lowest < levels.size(); ++lowest) {
        if (levels[lowest] != nullptr) {
            return static_cast<int32_t>(lowest);
        }
    }
    return -1;
}

}  // namespace game

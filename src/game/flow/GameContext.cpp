#include "game/flow/GameContext.h"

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

}  // namespace game

#pragma once

#include <memory>

#include "audio/SoundContext.h"
#include "game/flow/GameContext.h"
#include "toolkit/KivSingletonComponent.h"

namespace game {

// Hands out the game's two global configuration assets.
class ContextManager final : public toolkit::KivSingletonComponent<ContextManager> {
public:
    struct Settings {
        std::shared_ptr<const game::GameContext> gameContext;
        std::shared_ptr<const audio::SoundContext> soundContext;
    };

    // Scene building only: the designer's choice of assets.
    void Configure(Settings settings) { _settings = std::move(settings); }

    // The assets of the live manager; null without one.
    static const game::GameContext* GameContext();
    static const audio::SoundContext* SoundContext();

private:
    Settings _settings;
};

}  // namespace game

#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace game {

class AttackManager;
class CameraManager;
class DirectionManager;
class EffectManager;
class EnemyManager;
class GameContext;
class GameManager;
class GimmickManager;
class LevelContext;
class PlayerManager;
class UIManager;

// The hub of a level scene: it knows the scene's nine managers, initialises them in a fixed order
// when it wakes, and offers the level progression. It keeps no state of its own: progress lives in
// the save record. The level's builder creates the hub after its managers, so that it wakes last.
class InGameScene final : public platform::Component {
public:
    struct Settings {
        platform::Ref<game::GameManager> gameManager;
        platform::Ref<game::EffectManager> effectManager;
        platform::Ref<game::DirectionManager> directionManager;
        platform::Ref<game::PlayerManager> playerManager;
        platform::Ref<game::EnemyManager> enemyManager;
        platform::Ref<game::GimmickManager> gimmickManager;
        platform::Ref<game::AttackManager> attackManager;
        platform::Ref<game::CameraManager> cameraManager;
        platform::Ref<game::UIManager> uiManager;
        // The level this scene plays; none where the scene is the saved level's, whichever
        // that is.
        std::optional<int32_t> level{};
    };
    // Scene building only.
    void Configure(Settings settings) { _settings = std::move(settings); }

    // The managers; each null only if the level's builder left it out.
    game::GameManager* GameManager() const { return _settings.gameManager.Get(); }
    game::EffectManager* EffectManager() const { return _settings.effectManager.Get(); }
    game::DirectionManager* DirectionManager() const { return _settings.directionManager.Get(); }
    game::PlayerManager* PlayerManager() const { return _settings.playerManager.Get(); }
    game::EnemyManager* EnemyManager() const { return _settings.enemyManager.Get(); }
    game::GimmickManager* GimmickManager() const { return _settings.gimmickManager.Get(); }
    game::AttackManager* AttackManager() const { return _settings.attackManager.Get(); }
    game::CameraManager* CameraManager() const { return _settings.cameraManager.Get(); }
    game::UIManager* UIManager() const { return _settings.uiManager.Get(); }

    // Computed on every read: the configuration of the live ContextManager (null without one),
    // the saved StageLevel (0 without a save record) and that level's entry (null, logged, when
    // the configuration has none).
    const game::GameContext* GameContext() const;
    int32_t CurrentLevel() const;
    std::shared_ptr<const game::LevelContext> LevelContext() const;

    // Makes the level played the saved StageLevel (in memory, written at the next save, as a
    // level chosen to jump to is), so that everything that names the level names this one
    // however the scene was reached; then OnInitialize on game, effect, direction, player,
    // enemy, gimmick, attack, camera and UI manager, in that order. Runs once, when the hub
    // wakes.
    void Initialize();
    // The saved level plus one, back to LoopStartLevel (with LoopCount + 1) past LoopEndLevel;
    // then the save file is written.
    void ToNextLevel();
    // Loads "InGameLevel{saved level}", even when it is the scene shown.
    void LoadLevelFromSave();

protected:
    void Awake() override { Initialize(); }

private:
    Settings _settings;
    bool _initialized = false;
};

}  // namespace game

#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "game/flow/InGameManager.h"
#include "game/stage/AimPicker.h"
#include "game/stage/BlastForecast.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/rx/Observable.h"
#include "platform/rx/ReactiveProperty.h"
#include "platform/rx/Subject.h"
#include "toolkit/KivEventStateMachine.h"

namespace platform {
class BezierPath;
}

namespace ui {
struct TouchInputParam;
}  // namespace ui

namespace game {

class ClearResultView;
class EnemyActor;

// Runs one attempt at a level, from the scene's first frame to its outcome: one frame of waking,
// a wait for the first release on the touch surface, main play, then clear, game over or the end
// that a continue leaves it in. The three moments of the attempt are published on streams
// (each publishes this manager), and the seconds of main play on a reactive float.
class GameManager final : public game::InGameManager {
public:
    // The machine's events; each names the state it leads to, from whichever state.
    enum class EState : int32_t {
        Awake = 0,
        WaitInput = 1,
        Main = 2,
        GameClear = 3,
        GameOver = 4,
        End = 5,
    };

    struct Settings {
        bool enableBGM = false;  // main play starts the level music
        // Restarted at clear; may be missing.
        platform::Ref<platform::GameObject> clearEffect{};
        // The aiming marker, shown while a finger is down; may be missing. An AimMarker on it, if
        // any, is told the selected attack's blast and whether it would reach the runner.
        platform::Ref<platform::GameObject> attackMarker{};
        // Handed to every player.
        std::shared_ptr<const platform::BezierPath> movePath{};
        // Where a finger aims: with aimAtTouchedZombie, a finger on a zombie's body aims at its
        // feet rather than at the ground behind it.
        AimPicker::Settings aim{};
        // A tap between the goal and the clear panel brings the panel at once; the reward is the
        // same as without it.
        bool skipCelebrationOnTap = true;
    };

    GameManager();
    ~GameManager() override;

    // Scene building only.
    void Configure(Settings settings) { _settings = std::move(settings); }

    // Builds the machine (start state AwakeState), stops all music and prepares the attack
    // buttons from the saved attacks. Called once by the hub, before any other manager.
    void OnInitialize(InGameScene& inGameScene) override;

    float GameTimer() const { return _gameTimer.Value(); }  // seconds of main play so far
    platform::Observable<GameManager*>& OnGameStartObserver() { return _onGameStartSubject; }
    platform::Observable<GameManager*>& OnGameClearObserver() { return _onGameClearSubject; }
    platform::Observable<GameManager*>& OnGameOverObserver() { return _onGameOverSubject; }
    // Emits the current value on subscription, then each new value (about once per frame of
    // main play, never otherwise).
    platform::Observable<float>& GameTimerObserver() { return _gameTimer; }
    const std::shared_ptr<const platform::BezierPath>& MovePath() const {
        return _settings.movePath;
    }

    // The reward of a clear: ten coins per zombie killed so far.
    int32_t GetClearRewordCoin() const;
    // Restarts the celebration effect from its beginning; nothing when there is none.
    void SetClearEffect();

    // The last event the machine accepted: the state it is in, or about to enter (Awake
    // before OnInitialize and until the first event).
    EState LastAcceptedEventID() const;

protected:
    void Update() override;

private:
    class AwakeState;
    class WaitInputState;
    class MainState;
    class GameClearState;
    class GameOverState;
    class EndState;
    using StateMachine = toolkit::KivEventStateMachine<GameManager, EState>;

    void SetUpAttackButtons();
    // Main play's handlers.
    void OnAimingInput(const ui::TouchInputParam& param);
    std::optional<AimPicker::Aim> PickAim() const;
    AttackManager::EAttackType SelectedAttack() const;
    void OnPlayerGoal();
    // The finishing strike at the zombie of `_finishingStrikes[index]`, once.
    void StrikeFinishing(std::size_t index);
    // The clear sequence after its first step: win pose and reward, panel, coins and payment.
    // `strikesToLand`: finishing strikes set off whose kills are still to come, paid all the same.
    void OnWin(int32_t strikesToLand);
    void SkipCelebration();
    void ShowClearPanel(int32_t totalAddCoin);
    void PayReward(game::ClearResultView& panel, int32_t totalAddCoin);
    void ShowGameOverPanel();
    // The level is loaded again from the save and the machine sent to End.
    void ExecContinue();

    Settings _settings;
    std::unique_ptr<StateMachine> _state;
    platform::Subject<GameManager*> _onGameStartSubject;
    platform::Subject<GameManager*> _onGameClearSubject;
    platform::Subject<GameManager*> _onGameOverSubject;
    platform::FloatReactiveProperty _gameTimer{0.0f};
    BlastForecast _blastForecast;

    // The clear sequence's progress, so that a skip and the timers it overtakes run each step
    // once.
    enum class ECelebration : int32_t { Running, Won, PanelShown };
    struct FinishingStrike {
        platform::Ref<EnemyActor> zombie;
        bool struck = false;
    };
    ECelebration _celebration = ECelebration::Running;
    std::vector<FinishingStrike> _finishingStrikes;
    int32_t _clearReward = 0;
};

}  // namespace game

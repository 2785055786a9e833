/*
 * Runs one level as a state machine: wait for a release, play, then a clear or a game over, each
 * with its panel. States subscribe to input and actor events on entry, while the manager's methods
 * aim attacks, strike the zombies left at the goal and pay the coins. The clear sequence can be
 * driven by timers or by a tap that skips ahead; _celebration goes from Running through Won to
 * PanelShown, so neither path repeats a step of the other. Delayed callbacks hold a Ref to the
 * manager and do nothing once it is gone.
 */
#include "game/flow/GameManager.h"

#include <algorithm>
#include <vector>

#include "audio/KivSoundManager.h"
#include "audio/Vibration.h"
#include "game/flow/InGameScene.h"
#include "game/flow/OneDecimal.h"
#include "game/player/PlayerActor.h"
#include "game/player/PlayerManager.h"
#include "game/screens/AttackButtonView.h"
#include "game/screens/AttackButtonViewButton.h"
#include "game/screens/AttackButtonViewPresenter.h"
#include "game/screens/ClearResultView.h"
#include "game/screens/ClearResultViewPresenter.h"
#include "game/screens/CoinView.h"
#include "game/screens/CoinViewPresenter.h"
#include "game/screens/GameOverResultView.h"
#include "game/screens/GameOverResultViewPresenter.h"
#include "game/screens/RetryViewPresenter.h"
#include "game/screens/UIManager.h"
#include "game/stage/AimMarker.h"
#include "game/stage/AttackManager.h"
#include "game/stage/CameraManager.h"
#include "game/stage/EnemyActor.h"
#include "game/stage/EnemyManager.h"
#include "persistence/SaveDataManager.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/rx/Timer.h"
#include "platform/tween/Tween.h"
#include "services/AnalyticsManager.h"
#include "ui/TouchInput.h"
#include "ui/UIButton.h"

namespace game {

namespace {

using persistence::EPlayerAttack;
using EEventType = ui::TouchInputParam::EEventType;

constexpr int32_t CoinPerKill = 10;
constexpr int32_t CoinMin = 0;
constexpr float FinishingStrikeWindow = 2.0f;  // the goal's strikes land within this
// Has to stay longer than FinishingStrikeWindow: OnWin reads the kill count after this delay, and
// a strike may be set off as late as two seconds after the goal.
constexpr float WinDelay = 3.0f;               // clear to the win pose and the reward
constexpr float PanelDelay = 1.0f;             // win pose to the clear panel
constexpr float CoinSpread = 1.0f;             // the flying coins leave over this
constexpr float CoinFlight = 0.5f;             // one coin's flight
constexpr int32_t CoinOffsetMin = -32;         // a coin's start offset, whole units
constexpr int32_t CoinOffsetMaxExclusive = 32;
constexpr float PaymentDelay = 1.0f;  // the panel's loop to the payment
constexpr float WinCameraOffsetFactor = 0.5f;
constexpr float WinCameraTweenSeconds = 0.5f;
constexpr float GameOverPanelDelay = 1.0f;
constexpr int32_t MeteorUnlockLevel = 2;
constexpr float PickRayDistance = 10000.0f;

game::UIManager* UIOf(const InGameScene& scene) {
    return scene.UIManager();
}

ui::TouchInput* TouchInputOf(const InGameScene& scene) {
    game::UIManager* uiManager = UIOf(scene);
    return uiManager != nullptr ? uiManager->TouchInput() : nullptr;
}

// Gives null when any link from the scene to the view is missing, so callers have to test the
// result.
game::AttackButtonView* AttackButtonsOf(const InGameScene& scene) {
    game::UIManager* uiManager = UIOf(scene);
    game::AttackButtonViewPresenter* presenter =
        uiManager != nullptr ? uiManager->AttackButtonViewPresenter() : nullptr;
    return presenter != nullptr ? presenter->View() : nullptr;
}

// The strongest attack owned: the last one unlocked.
AttackManager::EAttackType FinishingAttack() {
    const persistence::SaveData* record = persistence::SaveDataManager::SaveData();
    // Relies on the list being in order of unlocking, which GameClearState keeps by appending the
    // meteor. A missing save or an empty list gives the thunder.
    const bool meteor = record != nullptr && !record->UsablePlayerAttakcs.empty() &&
                        record->UsablePlayerAttakcs.back() == EPlayerAttack::Meteor;
    return meteor ? AttackManager::EAttackType::Meteor : AttackManager::EAttackType::Thunder;
}

}  // namespace

// Frame 1 of the level: nothing on entry; its first per-frame step moves on to the wait.
class GameManager::AwakeState final : public StateMachine::State {
    void Update() override { Context()->_state->SendEvent(EState::WaitInput); }
};

// Play starts on a release, not on a press.
class GameManager::WaitInputState final : public StateMachine::State {
    void Enter() override {
        GameManager& manager = *Context();
        ui::TouchInput* touchInput = TouchInputOf(*manager.Scene());
        if (touchInput == nullptr) {
            return;
        }
        _inputDisposable = touchInput->TouchInputObserver().Subscribe(
            manager, [&manager](const ui::TouchInputParam& param) {
                if (param.EventType == EEventType::OnPointerUp) {
                    manager._state->SendEvent(EState::Main);
                }
            });
    }

    void Exit() override {
        // The subscription is tied to the manager, which outlives this state. Left in place, each
        // release during play would send Main again.
        _inputDisposable.Dispose();
        _inputDisposable = {};
    }

    platform::Subscription _inputDisposable;
};

// Main play. Its subscriptions are tied to an object created on entry instead of to the manager,
// so destroying that object on exit ends the goal, death, retry and aiming listeners together.
class GameManager::MainState final : public StateMachine::State {
    void Enter() override {
        GameManager& manager = *Context();
        InGameScene& scene = *manager.Scene();
        if (manager._settings.enableBGM) {
            audio::KivSoundManager::PlayBGM(0, true, false, 1.0f);
        }
        platform::GameObject* disposer =
            platform::GameObject::Create("GameManager_MainState_Disporser");
        _disposer = disposer;
        services::AnalyticsManager::SendGameStartEvent();
        manager._onGameStartSubject.OnNext(&manager);

        if (PlayerManager* playerManager = scene.PlayerManager()) {
            // The goal goes through a manager method because it also schedules the finishing
            // strikes; a death needs just the change of state.
            playerManager->OnPlayerGoalObserver().Subscribe(
                *disposer, [&manager](PlayerActor* const&) { manager.OnPlayerGoal(); });
            playerManager->OnPlayerDeadObserver().Subscribe(
                *disposer,
                [&manager](PlayerActor* const&) { manager._state->SendEvent(EState::GameOver); });
        }
        game::UIManager* uiManager = UIOf(scene);
        game::RetryViewPresenter* retry =
            uiManager != nullptr ? uiManager->RetryViewPresenter() : nullptr;
        if (ui::UIButton* retryButton = retry != nullptr ? retry->RetryButton() : nullptr) {
            retryButton->OnClickButtonObserver().Subscribe(
                *disposer, [&manager](ui::UIButton* const&) { manager.ExecContinue(); });
        }
        if (ui::TouchInput* touchInput = TouchInputOf(scene)) {
            touchInput->TouchInputObserver().Subscribe(
                *disposer,
                [&manager](const ui::TouchInputParam& param) { manager.OnAimingInput(param); });
        }
    }

    // Real seconds: play time does not follow the game's time scale.
    void Update() override {
        platform::FloatReactiveProperty& timer = Context()->_gameTimer;
        timer.SetValue(timer.Value() + platform::Time::UnscaledDeltaTime());
    }

    void Exit() override {
        platform::Log::Info("GameTime => {0}", OneDecimal(Context()->_gameTimer.Value()));
        // The object may have been destroyed elsewhere before this exit, so the Ref is tested
        // first.
        if (platform::GameObject* disposer = _disposer.Get()) {
            platform::Destroy(disposer);
        }
        _disposer.Reset();
    }

    platform::Ref<platform::GameObject> _disposer;  // owns the subscriptions of main play
};

// Entered from OnPlayerGoal. It plays the immediate effects and leaves the win pose and the panel
// to a timer, which a tap can forestall when skipCelebrationOnTap is set.
class GameManager::GameClearState final : public StateMachine::State {
    void Enter() override {
        GameManager& manager = *Context();
        InGameScene& scene = *manager.Scene();
        if (persistence::SaveData* record = persistence::SaveDataManager::SaveData()) {
            std::vector<EPlayerAttack>& attacks = record->UsablePlayerAttakcs;
            // Tested before ToNextLevel is called, while the level just cleared is still the
            // current one. The search keeps a second clear of that level from adding the meteor
            // twice.
            if (scene.CurrentLevel() == MeteorUnlockLevel &&
                std::find(attacks.begin(), attacks.end(), EPlayerAttack::Meteor) == attacks.end()) {
                attacks.push_back(EPlayerAttack::Meteor);  // written by the level advance below
            }
        }
        audio::Vibration::Play(audio::Vibration::PresetType::Success);
        services::AnalyticsManager::SendGameClearEvent();  // before the advance: the level played
        manager._onGameClearSubject.OnNext(&manager);
        manager.SetClearEffect();
        audio::KivSoundManager::PlaySE(0, false, 1.0f);
        scene.ToNextLevel();
        // The timer is not tied to the manager and can fire after its destruction, so the callback
        // captures a Ref and tests it instead of using the manager directly.
        const platform::Ref<GameManager> owner = &manager;
        platform::Timer(WinDelay).SubscribeUntied([owner](const platform::Unit&) {
            if (GameManager* live = owner.Get()) {
                // After a skip, _celebration is no longer Running and this call returns at once.
                live->OnWin(0);
            }
        });
        ui::TouchInput* touchInput = TouchInputOf(scene);
        if (manager._settings.skipCelebrationOnTap && touchInput != nullptr) {
            // A whole tap: a finger already down when the goal was reached skips nothing.
            touchInput->TouchInputObserver().Subscribe(
                manager, [this, &manager](const ui::TouchInputParam& param) {
                    if (param.EventType == EEventType::OnPointerDown) {
                        _pressed = true;
                    } else if (param.EventType == EEventType::OnPointerUp && _pressed) {
                        manager.SkipCelebration();
                    }
                });
        }
    }

    // Set by the first press after entry and not cleared on release. Later releases therefore call
    // SkipCelebration again, which returns once the panel has been shown.
    bool _pressed = false;
};

// Does not advance the level, so a continue from the panel loads the level that the save already
// names.
class GameManager::GameOverState final : public StateMachine::State {
    void Enter() override {
        GameManager& manager = *Context();
        services::AnalyticsManager::SendGameOverEvent();
        audio::KivSoundManager::StopBgmAll(0.0f);
        manager._onGameOverSubject.OnNext(&manager);
        audio::Vibration::Play(audio::Vibration::PresetType::Failure);
        const platform::Ref<GameManager> owner = &manager;
        platform::Timer(GameOverPanelDelay).SubscribeUntied([owner](const platform::Unit&) {
            if (GameManager* live = owner.Get()) {
                live->ShowGameOverPanel();
            }
        });
    }
};

// Final: main play's listeners ended when it was left, and the scene load replaces everything.
class GameManager::EndState final : public StateMachine::State {};

GameManager::GameManager() = default;
GameManager::~GameManager() = default;

// The base class receives the scene first; SetUpAttackButtons, called last, dereferences Scene().
void GameManager::OnInitialize(InGameScene& inGameScene) {
    InGameManager::OnInitialize(inGameScene);
    _state = std::make_unique<StateMachine>(this);
    // Each state is registered as reachable from any other, so this table does not enforce an
    // order. The sequence of a level comes from where the events are sent.
    _state->AddAnyTransition<AwakeState>(EState::Awake);
    _state->AddAnyTransition<WaitInputState>(EState::WaitInput);
    _state->AddAnyTransition<MainState>(EState::Main);
    _state->AddAnyTransition<GameClearState>(EState::GameClear);
    _state->AddAnyTransition<GameOverState>(EState::GameOver);
    _state->AddAnyTransition<EndState>(EState::End);
    _state->SetStartState<AwakeState>();
    audio::KivSoundManager::StopBgmAll(0.0f);
    SetUpAttackButtons();
}

void GameManager::Update() {
    // There is no state machine before OnInitialize, and updates until then do nothing.
    if (_state != nullptr) {
        _state->Update();
    }
}

GameManager::EState GameManager::LastAcceptedEventID() const {
    return _state != nullptr ? _state->LastAcceptedEventID() : EState::Awake;
}

int32_t GameManager::GetClearRewordCoin() const {
    const EnemyManager* enemyManager = Scene() != nullptr ? Scene()->EnemyManager() : nullptr;
    // Seven kills give 70 coins. Finishing strikes that have not killed yet are not in this count;
    // OnWin adds them separately.
    return enemyManager != nullptr ? enemyManager->KillEnemyCount() * CoinPerKill : 0;
}

void GameManager::SetClearEffect() {
    if (platform::GameObject* effect = _settings.clearEffect.Get()) {
        // Switching the effect off first makes the activation a real change even when it was
        // already on, so the effect starts afresh.
        effect->SetActive(false);
        effect->SetActive(true);
    }
}

// Only the owned attacks' buttons show, the first one selected.
void GameManager::SetUpAttackButtons() {
    game::AttackButtonView* row = AttackButtonsOf(*Scene());
    const persistence::SaveData* record = persistence::SaveDataManager::SaveData();
    if (row == nullptr || record == nullptr) {
        return;
    }
    const auto& buttons = row->Buttons();
    for (const platform::Ref<game::AttackButtonViewButton>& button : buttons) {
        // All buttons are hidden first, so those of attacks not owned stay hidden whatever state
        // the scene gave them.
        if (button) {
            button->gameObject().SetActive(false);
        }
    }
    const auto buttonAt = [&buttons](std::size_t index) -> game::AttackButtonViewButton* {
        return index < buttons.size() ? buttons[index].Get() : nullptr;
    };
    for (const EPlayerAttack attack : record->UsablePlayerAttakcs) {
        // The attack's enum value is its button's position in the row. An attack without a button
        // at that position is skipped.
        if (game::AttackButtonViewButton* button = buttonAt(static_cast<std::size_t>(attack))) {
            button->gameObject().SetActive(true);
        }
    }
    // The first owned attack is selected, so that a save owning the meteor alone never fires
    // the thunder whose button is hidden. Owning the thunder, that is position 0.
    const std::size_t selected =
        record->UsablePlayerAttakcs.empty()
            ? 0
            : static_cast<std::size_t>(record->UsablePlayerAttakcs.front());
    if (game::AttackButtonViewButton* first = buttonAt(selected)) {
        first->SetSelect(true);
    }
}

// Turns one press and release into one attack: the press shows the marker, updates move it and the
// release fires. The target is picked afresh on release instead of being read from the marker, so
// firing also works without a marker.
void GameManager::OnAimingInput(const ui::TouchInputParam& param) {
    platform::GameObject* marker = _settings.attackMarker.Get();
    switch (param.EventType) {
        case EEventType::OnPointerDown:
            if (marker != nullptr) {
                marker->SetActive(true);
            }
            break;
        case EEventType::Update:
            // Moved whether shown or not, so it appears where the finger lands.
            if (marker == nullptr) {
                break;
            }
            if (const std::optional<AimPicker::Aim> aim = PickAim()) {
                marker->transform().SetPosition(aim->point);
                if (AimMarker* look = marker->GetComponent<AimMarker>()) {
                    const AttackManager::EAttackType kind = SelectedAttack();
                    // Radius and forecast are worked out for the attack selected now, so a change
                    // of button shows at the next update.
                    look->SetLook(AttackManager::BlastRadius(kind),
                                  _blastForecast.ReachesRunner(*Scene(), kind, aim->point));
                }
            }
            break;
        case EEventType::OnPointerUp:
            // A release without a valid aim sets no attack and gives no vibration, but the marker
            // is still hidden below.
            if (const std::optional<AimPicker::Aim> aim = PickAim()) {
                if (AttackManager* attackManager = Scene()->AttackManager()) {
                    attackManager->Set(SelectedAttack(), aim->point, nullptr);
                }
                audio::Vibration::Play(audio::Vibration::PresetType::MediumImpact);
            }
            if (marker != nullptr) {
                marker->SetActive(false);
            }
            break;
        case EEventType::BeginDrag:
        case EEventType::MoveDrag:
        case EEventType::EndDrag:
            break;
    }
}

std::optional<AimPicker::Aim> GameManager::PickAim() const {
    const platform::Camera* camera = platform::Camera::Main();
    const EnemyManager* enemyManager = Scene()->EnemyManager();
    if (camera == nullptr) {
        return std::nullopt;
    }
    // Used when there is no enemy manager, so that picking goes on with no enemies to consider.
    // Being static, it is built once.
    static const std::vector<platform::Ref<EnemyActor>> none;
    // The position is read from Input at the time of the call, not from the event that led here.
    return AimPicker::Pick(*camera, platform::Input::PointerPosition(),
                           enemyManager != nullptr ? enemyManager->EnemyActors() : none,
                           _settings.aim, PickRayDistance);
}

AttackManager::EAttackType GameManager::SelectedAttack() const {
    const game::AttackButtonView* row = AttackButtonsOf(*Scene());
    // The button index is cast straight to the attack type, so the order of the buttons has to
    // match EAttackType as well as EPlayerAttack. Without a row, the attack with value 0 is used.
    return static_cast<AttackManager::EAttackType>(row != nullptr ? row->GetSelectButtonIndex()
                                                                  : 0);
}

// Main play is over: every zombie still standing is struck within two seconds. The strikes
// outlive main play, so each checks that its zombie and the attack manager are still there.
void GameManager::OnPlayerGoal() {
    _state->SendEvent(EState::GameClear);
    const EnemyManager* enemyManager = Scene()->EnemyManager();
    if (enemyManager == nullptr) {
        return;
    }
    const platform::Ref<GameManager> owner = this;
    for (const platform::Ref<EnemyActor>& enemy : enemyManager->EnemyActors()) {
        // Zombies already dead get no entry, so _finishingStrikes holds the ones still standing
        // when the goal was reached.
        if (!enemy || enemy->IsDead()) {
            continue;
        }
        const float delay = platform::Random::Range(0.0f, FinishingStrikeWindow);
        // The callback receives the position in the list instead of a reference to the entry,
        // because a later push_back can move the entries in memory. Entries must not be removed or
        // reordered while timers are pending.
        const std::size_t index = _finishingStrikes.size();
        _finishingStrikes.push_back({.zombie = enemy, .struck = false});
        platform::Timer(delay).SubscribeUntied([owner, index](const platform::Unit&) {
            if (GameManager* live = owner.Get()) {
                live->StrikeFinishing(index);
            }
        });
    }
}

// Called by each strike's own timer and, on a skip, for the whole list. The first call that
// succeeds sets struck, and the other then returns. The index is not checked, so it has to come
// from _finishingStrikes.
void GameManager::StrikeFinishing(std::size_t index) {
    FinishingStrike& strike = _finishingStrikes[index];
    EnemyActor* target = strike.zombie.Get();
    AttackManager* attacks = Scene()->AttackManager();
    if (strike.struck || target == nullptr || attacks == nullptr) {
        return;
    }
    strike.struck = true;
    // The zombie's position is read now, not at the goal, so the strike follows one that has moved
    // in the meantime.
    attacks->Set(FinishingAttack(), target->transform().Position(), nullptr);
}

// The finishing strikes still due are set off at once, and the panel shown with the reward the
// sequence would have paid: every zombie struck dies, so those not dead yet are counted too.
void GameManager::SkipCelebration() {
    if (_celebration == ECelebration::PanelShown) {
        return;
    }
    // Running means that OnWin has not happened yet. If it has, the reward is already fixed and
    // the tap just cuts short the wait for the panel.
    if (_celebration == ECelebration::Running) {
        int32_t strikesToLand = 0;
        for (std::size_t i = 0; i < _finishingStrikes.size(); ++i) {
            StrikeFinishing(i);
            const EnemyActor* zombie = _finishingStrikes[i].zombie.Get();
            // Zombies already dead are in the kill count and must not be paid twice. With three
            // entries and one of them dead, 2 is passed on, worth 20 coins.
            strikesToLand += zombie != nullptr && !zombie->IsDead() ? 1 : 0;
        }
        OnWin(strikesToLand);
    }
    // OnWin has set _clearReward by now, either just above or earlier from its timer. The panel
    // timer that OnWin started later finds PanelShown and does nothing.
    ShowClearPanel(_clearReward);
}

// Comes from the win timer with 0 or from a skip with the strikes still to land; the state check
// lets the first call through and stops the other. Five counted kills and two strikes to land make
// a reward of 70 coins.
void GameManager::OnWin(int32_t strikesToLand) {
    if (_celebration != ECelebration::Running) {
        return;
    }
    _celebration = ECelebration::Won;
    InGameScene& scene = *Scene();
    const PlayerManager* playerManager = scene.PlayerManager();
    if (PlayerActor* player = playerManager != nullptr ? playerManager->MainPlayer() : nullptr) {
        player->SetWin();
    }
    // Halves the camera's offset over half a second: an offset of (0, 10, -8) ends at (0, 5, -4).
    if (CameraManager* cameraManager = scene.CameraManager()) {
        const platform::Ref<CameraManager> camera = cameraManager;
        platform::Tween::ToVector3(
            cameraManager, [camera] { return camera->PositionOffset(); },
            [camera](platform::Vector3 offset) { camera->SetPositionOffset(offset); },
            cameraManager->PositionOffset() * WinCameraOffsetFactor, WinCameraTweenSeconds);
    }
    // Unskipped, the finishing strikes have landed by now, so their kills are paid.
    _clearReward = GetClearRewordCoin() + strikesToLand * CoinPerKill;
    const platform::Ref<GameManager> owner = this;
    platform::Timer(PanelDelay).SubscribeUntied([owner](const platform::Unit&) {
        if (GameManager* live = owner.Get()) {
            // The reward was fixed when OnWin ran, so kills made during this last second do not
            // change the amount.
            live->ShowClearPanel(live->_clearReward);
        }
    });
}

void GameManager::ShowClearPanel(int32_t totalAddCoin) {
    if (_celebration == ECelebration::PanelShown) {
        return;
    }
    // Set before the lookups below, so the sequence counts as finished even when there is no panel
    // to show.
    _celebration = ECelebration::PanelShown;
    game::UIManager* uiManager = UIOf(*Scene());
    game::ClearResultViewPresenter* presenter =
        uiManager != nullptr ? uiManager->ClearResultViewPresenter() : nullptr;
    game::ClearResultView* panel = presenter != nullptr ? presenter->View() : nullptr;
    if (panel == nullptr) {
        return;
    }
    panel->SetCoinNumText(totalAddCoin);
    panel->Show();
    panel->OnLoopStateObserver().Subscribe(
        *this, [this, totalAddCoin](game::ClearResultView* const& view) {
            PayReward(*view, totalAddCoin);
        });
    if (ui::UIButton* next = panel->NextButton()) {
        // GameClearState has already advanced the level through ToNextLevel, so loading from the
        // save opens the next one.
        next->OnClickButtonObserver().Subscribe(
            *this, [this](ui::UIButton* const&) { Scene()->LoadLevelFromSave(); });
    }
}

// Each entry of the panel into its loop launches the coins and, a second later, pays them.
void GameManager::PayReward(game::ClearResultView& panel, int32_t totalAddCoin) {
    game::UIManager* uiManager = UIOf(*Scene());
    game::CoinViewPresenter* coinPresenter =
        uiManager != nullptr ? uiManager->CoinViewPresenter() : nullptr;
    // Coins and payment happen after this method has returned, so view, start point and panel are
    // kept as Refs and looked up again when each timer fires.
    const platform::Ref<game::CoinView> coinView =
        coinPresenter != nullptr ? coinPresenter->View() : nullptr;
    const platform::Ref<platform::Transform> start = panel.CoinEffectStartRoot();
    for (int32_t i = 0; i < totalAddCoin; ++i) {
        // Spreads the launches evenly: with 50 coins one leaves every 0.02 seconds, the last at
        // 0.98. A reward of 0 skips the loop, so the division never sees a zero.
        const float delay = CoinSpread / static_cast<float>(totalAddCoin) * static_cast<float>(i);
        platform::Timer(delay).SubscribeUntied([coinView, start](const platform::Unit&) {
            game::CoinView* view = coinView.Get();
            if (view == nullptr) {
                return;
            }
            const auto x =
                static_cast<float>(platform::Random::Range(CoinOffsetMin, CoinOffsetMaxExclusive));
            const auto y =
                static_cast<float>(platform::Random::Range(CoinOffsetMin, CoinOffsetMaxExclusive));
            view->SetAddCoinEffect(1, start.Get(), {x, y, 0.0f}, CoinFlight);
        });
    }
    const platform::Ref<game::ClearResultView> panelRef = &panel;
    // The whole amount is paid by one timer of its own instead of coin by coin, so a missing coin
    // view costs the player nothing.
    platform::Timer(PaymentDelay).SubscribeUntied([panelRef, totalAddCoin](const platform::Unit&) {
        game::ClearResultView* live = panelRef.Get();
        persistence::SaveData* record = persistence::SaveDataManager::SaveData();
        if (live == nullptr || record == nullptr) {
            return;  // the level was left before the payment: the reward is not paid
        }
        // Added in 64 bits so that the sum cannot overflow before it is clamped. A balance that
        // would pass MaxCoin stops there, and the excess is lost.
        const int64_t balance = static_cast<int64_t>(record->Coin.Value()) + totalAddCoin;
        record->Coin.SetValue(static_cast<int32_t>(
            std::clamp<int64_t>(balance, CoinMin, persistence::SaveData::MaxCoin)));
        persistence::SaveDataManager::Save();
        // Comes after Save, so the reward is stored before the panel moves on to its button.
        live->SetInButton();
    });
}

void GameManager::ShowGameOverPanel() {
    game::UIManager* uiManager = UIOf(*Scene());
    game::GameOverResultViewPresenter* presenter =
        uiManager != nullptr ? uiManager->GameOverResultViewPresenter() : nullptr;
    game::GameOverResultView* panel = presenter != nullptr ? presenter->View() : nullptr;
    if (panel == nullptr) {
        return;
    }
    const PlayerManager* playerManager = Scene()->PlayerManager();
    // Set before Show, so the panel has the cause of the defeat when it opens. Without a player
    // manager it counts as not caught in a blast.
    panel->SetCaughtInBlast(playerManager != nullptr && playerManager->IsCaughtInBlast());
    panel->Show();
    // There is nothing to pay after a defeat, so the button follows as soon as the panel enters
    // its loop, without the delay of the clear panel.
    panel->OnLoopStateObserver().Subscribe(
        *this, [](game::GameOverResultView* const& view) { view->SetInButton(); });
    if (ui::UIButton* button = panel->Button()) {
        const platform::Ref<game::GameOverResultView> panelRef = panel;
        button->OnClickButtonObserver().Subscribe(*this, [this, panelRef](ui::UIButton* const&) {
            if (panelRef) {
                panelRef->Hide();
            }
            ExecContinue();
        });
    }
}

// Shared by the retry button of main play and the button of the game-over panel. Coming from main
// play, the End event also runs that state's Exit, which removes its listeners; End itself reacts
// to nothing.
void GameManager::ExecContinue() {
    Scene()->LoadLevelFromSave();
    _state->SendEvent(EState::End);
}

}  // namespace game

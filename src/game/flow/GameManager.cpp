#include "game/flow/GameManager.h"

#include <algorithm>

#include "audio/KivSoundManager.h"
#include "audio/Vibration.h"
#include "game/flow/InGameScene.h"
#include "persistence/SaveDataManager.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "shell/AnalyticsManager.h"

namespace game {

namespace {

constexpr int32_t MeteorUnlockLevel = 2;

}  // namespace

// Frame 1 of the level: nothing on entry; its first per-frame step moves on to the wait.
class GameManager::AwakeState final : public StateMachine::State {
    void Update() override { Context()->_state->SendEvent(EState::WaitInput); }
};

class GameManager::WaitInputState final : public StateMachine::State {
    void Enter() override {}
    void Exit() override {
        _inputDisposable.Dispose();
        _inputDisposable = {};
    }

    platform::Subscription _inputDisposable;
};

class GameManager::MainState final : public StateMachine::State {
    void Enter() override {
        GameManager& manager = *Context();
        if (manager._settings.enableBGM) {
            audio::KivSoundManager::PlayBGM(0, true, false, 1.0f);
        }
        _disposer = platform::GameObject::Create("GameManager_MainState_Disporser");
        shell::AnalyticsManager::SendGameStartEvent();
        manager._onGameStartSubject.OnNext(&manager);
    }

    // Real seconds: play time does not follow the game's time scale.
    void Update() override {
        platform::FloatReactiveProperty& timer = Context()->_gameTimer;
        timer.SetValue(timer.Value() + platform::Time::UnscaledDeltaTime());
    }

    void Exit() override {
        platform::Log::Info("GameTime => {0:.1f}", Context()->_gameTimer.Value());
        if (platform::GameObject* disposer = _disposer.Get()) {
            platform::Destroy(disposer);
        }
        _disposer.Reset();
    }

    platform::Ref<platform::GameObject> _disposer;  // owns the subscriptions of main play
};

class GameManager::GameClearState final : public StateMachine::State {
    void Enter() override {
        GameManager& manager = *Context();
        InGameScene& scene = *manager.Scene();
        if (persistence::SaveData* record = persistence::SaveDataManager::SaveData()) {
            std::vector<persistence::EPlayerAttack>& attacks = record->UsablePlayerAttakcs;
            if (scene.CurrentLevel() == MeteorUnlockLevel &&
                std::find(attacks.begin(), attacks.end(), persistence::EPlayerAttack::Meteor) ==
                    attacks.end()) {
                attacks.push_back(persistence::EPlayerAttack::Meteor);
            }
        }
        audio::Vibration::Play(audio::Vibration::PresetType::Success);
        shell::AnalyticsManager::SendGameClearEvent();
        manager._onGameClearSubject.OnNext(&manager);
        manager.SetClearEffect();
        audio::KivSoundManager::PlaySE(0, false, 1.0f);
        scene.ToNextLevel();
    }
};

class GameManager::GameOverState final : public StateMachine::State {
    void Enter() override {
        GameManager& manager = *Context();
        shell::AnalyticsManager::SendGameOverEvent();
        audio::KivSoundManager::StopBgmAll(0.0f);
        manager._onGameOverSubject.OnNext(&manager);
        audio::Vibration::Play(audio::Vibration::PresetType::Failure);
    }
};

// Final: main play's listeners ended when it was left, and the scene load replaces everything.
class GameManager::EndState final : public StateMachine::State {};

GameManager::GameManager() = default;
GameManager::~GameManager() = default;

void GameManager::OnInitialize(InGameScene& inGameScene) {
    InGameManager::OnInitialize(inGameScene);
    _state = std::make_unique<StateMachine>(this);
    _state->AddAnyTransition<AwakeState>(EState::Awake);
    _state->AddAnyTransition<WaitInputState>(EState::WaitInput);
    _state->AddAnyTransition<MainState>(EState::Main);
    _state->AddAnyTransition<GameClearState>(EState::GameClear);
    _state->AddAnyTransition<GameOverState>(EState::GameOver);
    _state->AddAnyTransition<EndState>(EState::End);
    _state->SetStartState<AwakeState>();
    audio::KivSoundManager::StopBgmAll(0.0f);
}

void GameManager::Update() {
    if (_state != nullptr) {
        _state->Update();
    }
}

GameManager::EState GameManager::LastAcceptedEventID() const {
    return _state != nullptr ? _state->LastAcceptedEventID() : EState::Awake;
}

void GameManager::SetClearEffect() {
    if (platform::GameObject* effect = _settings.clearEffect.Get()) {
        effect->SetActive(false);
        effect->SetActive(true);
    }
}

void GameManager::ExecContinue() {
    Scene()->LoadLevelFromSave();
    _state->SendEvent(EState::End);
}

}  // namespace game

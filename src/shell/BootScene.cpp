/*
 * Runs the boot sequence as a state machine: Update handles one state per frame, and the tracking
 * callbacks supply the step out of WaitATT. Each working state advances before it does its work,
 * so that work is done once.
 */
#include "shell/BootScene.h"

#include "game/flow/LevelSceneLoader.h"
#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/sdk/AnalyticsSdk.h"
#include "services/AnalyticsManager.h"
#include "services/SocialManager.h"
#include "shell/GameSystem.h"

namespace shell {

void BootScene::Update() {
    switch (_state.CurrentState()) {
        case EState::Awake:
            _state.NextState();
            break;
        case EState::ATT:
            // Moves to WaitATT before the request goes out, so that an answer arriving during the
            // call already finds the sequence waiting.
            _state.NextState();
            if (platform::Application::IsIOS()) {
                platform::AnalyticsSdk::Current().RequestTrackingAuthorization(*this);
                platform::Log::Info("[]RequestTrackingAuthorization()");
            } else {
                // No request is made here and no answer will come, so a second step passes over
                // WaitATT to Initialize.
                _state.NextState();
            }
            break;
        case EState::WaitATT:
            break;
        case EState::Initialize:
            // GameSystem goes first because it sets up the save record. The scene load waits for
            // the next state, a frame later. A missing component is passed over and the sequence
            // still continues.
            _state.NextState();
            // A missing system component has already been reported by its Instance read.
            if (GameSystem* system = GameSystem::Instance()) {
                system->Initialize();
            }
            if (services::AnalyticsManager* analytics = services::AnalyticsManager::Instance()) {
                analytics->Initialize();
            }
            if (services::SocialManager* social = services::SocialManager::Instance()) {
                social->Initialize();
            }
            break;
        case EState::NextScene:
            _state.NextState();
            game::LevelSceneLoader::LoadSavedLevel();
            break;
        case EState::End:
        default:
            break;
    }
}

// Like the other three answers, takes exactly one step and does not look at the current state, so
// it relies on the sequence standing in WaitATT.
void BootScene::OnTrackingNotDetermined() {
    _state.NextState();
    platform::Log::Info("[BootScene]OnTrackingNotDetermined()");
}

void BootScene::OnTrackingRestricted() {
    _state.NextState();
    platform::Log::Info("[BootScene]OnTrackingRestricted()");
}

void BootScene::OnTrackingDenied() {
    _state.NextState();
    platform::Log::Info("[BootScene]OnTrackingDenied()");
}

void BootScene::OnTrackingAuthorized() {
    _state.NextState();
    platform::Log::Info("[BootScene]OnTrackingAuthorized()");
}

}  // namespace shell

#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "audio/KivSoundManager.h"
#include "game/flow/InGameScene.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/GameObject.h"
#include "platform/core/Prefab.h"

namespace testing_support {

// A sound manager whose effect table holds ids 0 to 2, so that every attack sound starts.
inline audio::KivSoundManager* MakeSoundManager() {
    auto* sounds = platform::GameObject::Create("Sounds")->AddComponent<audio::KivSoundManager>();
    std::vector<std::shared_ptr<const platform::AudioClip>> clips;
    for (int id = 0; id < 3; ++id) {
        clips.push_back(std::make_shared<const platform::AudioClip>(
            "Clip", std::vector<float>(1000, 0.1f), 1000, 1));
    }
    audio::KivSoundManager::InitializeSE(clips);
    return sounds;
}

// The ids of the effects started so far, in order.
inline std::vector<int32_t> SoundsPlayed(const audio::KivSoundManager& sounds) {
    std::vector<int32_t> ids;
    for (const auto& param : sounds.SePlayParams()) {
        ids.push_back(param.SoundId);
    }
    return ids;
}

// Builds a level's objects as one tree that wakes when it is complete, the way a scene load does:
// `build` creates the managers and whatever lies under them and fills in the hub's settings,
// and the hub, made last, initialises the managers when it wakes.
inline game::InGameScene* BuildLevel(
    const std::function<void(game::InGameScene::Settings&)>& build) {
    game::InGameScene* hub = nullptr;
    platform::Instantiate(platform::Prefab("Level", [&] {
        game::InGameScene::Settings settings;
        build(settings);
        platform::GameObject* root = platform::GameObject::Create("InGameScene");
        hub = root->AddComponent<game::InGameScene>();
        hub->Configure(std::move(settings));
        return root;
    }));
    return hub;
}

}  // namespace testing_support

/*
 * Static calls are forwarded to the live manager, which either starts a coroutine that loads the
 * scene or, for the scene already recorded, runs the action directly.
 */
#include "services/KivSceneManager.h"

#include "platform/core/SceneManager.h"

namespace services {

void KivSceneManager::LoadScene(std::string_view sceneName, bool isForce,
                                std::function<void()> onComplete) {
    if (KivSceneManager* manager = Instance()) {
        manager->ExecLoadScene(sceneName, isForce, std::move(onComplete));
    }
}

std::string KivSceneManager::GetCurrentSceneName() {
    KivSceneManager* manager = Instance();
    return manager != nullptr ? manager->_currentSceneName : std::string();
}

void KivSceneManager::ExecLoadScene(std::string_view sceneName, bool isForce,
                                    std::function<void()> onComplete) {
    if (isForce || sceneName != _currentSceneName) {
        // The name is copied into a string because a coroutine can outlive the caller's buffer
        // behind the view.
        StartCoroutine(TransSceneRoutine(std::string(sceneName), std::move(onComplete)));
        return;
    }
    if (onComplete) {
        onComplete();
    }
}

platform::Routine KivSceneManager::TransSceneRoutine(std::string sceneName,
                                                     std::function<void()> onComplete) {
    platform::SceneManager::LoadScene(sceneName);
    // Recorded before the wait, so an unforced request for the same name during that frame does
    // not load it again.
    _currentSceneName = sceneName;
    co_await platform::NextFrame();
    if (onComplete) {
        onComplete();
    }
}

}  // namespace services

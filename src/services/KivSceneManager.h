#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/core/Routine.h"
#include "toolkit/KivSingletonComponent.h"

namespace services {

// Loads scenes by name for the game, remembers the last one it loaded, and runs an action once
// the load is under way. It must survive scene loads (it sits on the system object) for that
// action to run.
class KivSceneManager final : public toolkit::KivSingletonComponent<KivSceneManager> {
public:
    // Loads `sceneName` unless it is the scene this manager loaded last and `isForce` is false;
    // then `onComplete` (may be empty) runs at once instead. After a load it runs one frame
    // later. Without a live manager nothing happens.
    static void LoadScene(std::string_view sceneName, bool isForce,
                          std::function<void()> onComplete);
    // The scene this manager loaded last; empty before the first load or without a manager.
    static std::string GetCurrentSceneName();

private:
    void ExecLoadScene(std::string_view sceneName, bool isForce, std::function<void()> onComplete);
    platform::Routine TransSceneRoutine(std::string sceneName, std::function<void()> onComplete);

    std::string _currentSceneName;
};

}  // namespace services

#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Scene;

// Scenes by name. A scene is a builder function that creates its objects; loading one replaces
// the active scene at the start of the next frame, keeping objects marked DontDestroyOnLoad.
class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;

    // Registrations live for the process; registering a name again replaces its builder.
    static void RegisterScene(std::string name, Builder builder);
    static bool IsRegistered(std::string_view name);
    static std::vector<std::string> RegisteredNames();

    // Requests the load of a registered scene; the last request of a frame wins. An unknown name
    // logs an error naming it and leaves the current scene as it is.
    static void LoadScene(std::string_view name);
    static Scene& GetActiveScene();

    // Frame loop only: carries out a pending load (step 1 of the frame). Returns true if it did.
    static bool ApplyPendingLoad();
    // Frame loop only: forgets a pending load (a new engine starts without one).
    static void ClearPendingLoad();
};

}  // namespace platform

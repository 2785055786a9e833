#pragma once

#include <optional>

namespace platform {

enum class RuntimePlatform : int { LinuxDesktop, Android, IOS };

// Facts about the running application that game code may branch on.
class Application {
public:
    // The platform the game runs on; tests and tools may pretend to be another one.
    static RuntimePlatform Platform();
    static bool IsIOS() { return Platform() == RuntimePlatform::IOS; }
    static void SetPlatformOverride(std::optional<RuntimePlatform> platform);
};

}  // namespace platform

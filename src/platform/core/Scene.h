#pragma once

#include <cstdint>
#include <string>

namespace platform {

// A loaded scene: the objects built by one scene builder (or created while it was active).
// The engine also keeps one scene for the objects marked DontDestroyOnLoad.
class Scene {
public:
    Scene(std::string name, int32_t handle) : _name(std::move(name)), _handle(handle) {}

    const std::string& Name() const { return _name; }
    int32_t Handle() const { return _handle; }

private:
    std::string _name;
    int32_t _handle;
};

}  // namespace platform

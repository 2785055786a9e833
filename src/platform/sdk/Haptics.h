#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/EngineModule.h"

namespace platform {

class Engine;

// The haptics library: plays a preset haptic pattern by number. The presets are
//   0 Selection, 1 Success, 2 Warning, 3 Failure, 4 LightImpact, 5 MediumImpact,
//   6 HeavyImpact, 7 RigidImpact, 8 SoftImpact;
// any other number (-1 among them) names no pattern and plays nothing.
//
// On desktop every request is kept in a short history (readable by tests and tools) and logged
// at debug level; when a rumble device was requested and a game controller or haptic device
// with rumble is connected at start, the pattern is played on it as a rumble pulse.
class Haptics final : public EngineModule {
public:
    static constexpr std::size_t HistoryLength = 256;  // requests kept, newest last

    explicit Haptics(Engine& engine);
    ~Haptics() override;

    // Whether haptics subsystems started from now on look for a rumble device. Off by default,
    // so tests and headless runs never touch input devices; the windowed game turns it on.
    static void SetDeviceRequested(bool requested);
    static bool DeviceRequested();

    void Play(int32_t preset);

    // The preset numbers asked for, oldest first (at most HistoryLength of the latest).
    const std::vector<int32_t>& Requests() const { return _requests; }
    bool HasRumbleDevice() const;

private:
    struct Device;

    std::unique_ptr<Device> _device;  // null without a rumble device
    std::vector<int32_t> _requests;
};

}  // namespace platform

/*
 * Maps a preset number to a rumble pulse and plays it on the device found at construction, if
 * there is one. Play records the request first, then looks up the pattern, then hands it to the
 * device, so history and log work without hardware. The search for a device runs once, in the
 * constructor, and only if SetDeviceRequested(true) came before it.
 */
#include "platform/sdk/Haptics.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <string>

#include "platform/core/Log.h"

namespace platform {

namespace {

// Shared by the whole process and read when a Haptics is built; a later change leaves existing
// ones as they are.
bool g_deviceRequested = false;

// A preset as a rumble pulse: the strengths of the low- and high-frequency motors (0 to 0xFFFF)
// and how long it lasts. Selection and the impacts are short taps, heavier ones lean on the low
// motor; the notifications (success, warning, failure) are longer.
struct Pattern {
    const char* name;
    uint16_t low;
    uint16_t high;
    uint32_t milliseconds;
};
// The preset number is the index into this table, so reordering or inserting entries changes what
// existing numbers play.
constexpr std::array<Pattern, 9> Patterns{{
    {"Selection", 0x0000, 0x3000, 20},
    {"Success", 0x4000, 0x8000, 120},
    {"Warning", 0x6000, 0x6000, 150},
    {"Failure", 0x9000, 0x5000, 250},
    {"LightImpact", 0x2000, 0x4000, 30},
    {"MediumImpact", 0x5000, 0x7000, 45},
    {"HeavyImpact", 0xA000, 0x9000, 60},
    {"RigidImpact", 0x3000, 0xC000, 25},
    {"SoftImpact", 0x6000, 0x2000, 60},
}};

const Pattern* FindPattern(int32_t preset) {
    // Both ends are checked while the number is signed: -1 cast to size_t would be a huge index.
    // With nine entries, 0 to 8 pass.
    if (preset < 0 || preset >= static_cast<int32_t>(Patterns.size())) {
        return nullptr;
    }
    return &Patterns[static_cast<std::size_t>(preset)];
}

}  // namespace

// The first connected game controller with rumble, or else the first haptic device that can
// rumble. SDL's controller and haptic subsystems stay initialised while it lives.
struct Haptics::Device {
    SDL_GameController* controller = nullptr;
    SDL_Haptic* haptic = nullptr;
    std::string name;

    ~Device() {
        // The device is closed before its subsystems are shut down. SDL counts subsystem starts,
        // so the quit below balances the one in Open and leaves other users' starts standing.
        if (controller != nullptr) {
            SDL_GameControllerClose(controller);
        }
        if (haptic != nullptr) {
            SDL_HapticClose(haptic);
        }
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_HAPTIC);
    }

    static std::unique_ptr<Device> Open() {
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_HAPTIC) != 0) {
            Log::Debug("Haptics: no rumble device ({0})", SDL_GetError());
            return nullptr;
        }
        // From here the Device owns the subsystem start, and its destructor undoes it on the
        // return without a device. The failed start above returns before one exists, so nothing is
        // shut down there.
        auto device = std::make_unique<Device>();
        for (int i = 0; i < SDL_NumJoysticks() && device->controller == nullptr; ++i) {
            if (SDL_IsGameController(i) == SDL_FALSE) {
                continue;
            }
            SDL_GameController* controller = SDL_GameControllerOpen(i);
            if (controller != nullptr && SDL_GameControllerHasRumble(controller) == SDL_TRUE) {
                device->controller = controller;
                const char* name = SDL_GameControllerName(controller);
                device->name = name != nullptr ? name : "game controller";
            } else if (controller != nullptr) {
                // It was opened to ask about rumble; without it the controller is released and the
                // search goes on.
                SDL_GameControllerClose(controller);
            }
        }
        // The conditions skip this search entirely once a controller was found.
        for (int i = 0;
             i < SDL_NumHaptics() && device->controller == nullptr && device->haptic == nullptr;
             ++i) {
            SDL_Haptic* haptic = SDL_HapticOpen(i);
            // SDL needs SDL_HapticRumbleInit to succeed before SDL_HapticRumblePlay can be used,
            // so a device that fails it is closed and passed over.
            if (haptic != nullptr && SDL_HapticRumbleSupported(haptic) == SDL_TRUE &&
                SDL_HapticRumbleInit(haptic) == 0) {
                device->haptic = haptic;
                const char* name = SDL_HapticName(i);
                device->name = name != nullptr ? name : "haptic device";
            } else if (haptic != nullptr) {
                SDL_HapticClose(haptic);
            }
        }
        if (device->controller == nullptr && device->haptic == nullptr) {
            Log::Debug("Haptics: no rumble device connected");
            return nullptr;  // closes the subsystems again
        }
        Log::Debug("Haptics: rumble on '{0}'", device->name);
        return device;
    }

    void Rumble(const Pattern& pattern) const {
        if (controller != nullptr) {
            SDL_GameControllerRumble(controller, pattern.low, pattern.high, pattern.milliseconds);
        } else {
            // The simple haptic rumble takes one strength from 0 to 1, so the stronger motor
            // decides. MediumImpact has 0x5000 and 0x7000: 28672 / 65535 gives about 0.44.
            const float strength =
                static_cast<float>(std::max(pattern.low, pattern.high)) / 65535.0f;
            SDL_HapticRumblePlay(haptic, strength, pattern.milliseconds);
        }
    }
};

Haptics::Haptics(Engine&) {
    if (g_deviceRequested) {
        _device = Device::Open();
    }
}

// Defined here, where Device is complete, because the unique_ptr has to be able to delete it.
Haptics::~Haptics() = default;

void Haptics::SetDeviceRequested(bool requested) {
    g_deviceRequested = requested;
}

bool Haptics::DeviceRequested() {
    return g_deviceRequested;
}

bool Haptics::HasRumbleDevice() const {
    return _device != nullptr;
}

void Haptics::Play(int32_t preset) {
    // Room is made before the push, so the history never exceeds HistoryLength. Numbers without a
    // pattern are recorded too, since the lookup comes later.
    if (_requests.size() == HistoryLength) {
        _requests.erase(_requests.begin());
    }
    _requests.push_back(preset);
    const Pattern* pattern = FindPattern(preset);
    if (pattern == nullptr) {
        Log::Debug("Haptics: preset {0} has no pattern; nothing played", preset);
        return;
    }
    Log::Debug("Haptics: preset {0} ({1})", preset, pattern->name);
    if (_device != nullptr) {
        _device->Rumble(*pattern);
    }
}

}  // namespace platform

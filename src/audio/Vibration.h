#pragma once

#include <cstdint>

namespace audio {

// Plays the haptics library's preset patterns, unless vibration is switched off. The switch is
// process-wide: the save data's vibration setting and the settings panel write it, and it keeps
// the last value written for the life of the process (true at start).
class Vibration {
public:
    // The haptics library's preset numbers, passed to it unchanged.
    enum class PresetType : int32_t {
        None = -1,
        Selection = 0,
        Success = 1,
        Warning = 2,
        Failure = 3,
        LightImpact = 4,
        MediumImpact = 5,
        HeavyImpact = 6,
        RigidImpact = 7,
        SoftImpact = 8,
    };

    static bool IsEnableVibration() { return s_isEnableVibration; }
    static void SetIsEnableVibration(bool enable) { s_isEnableVibration = enable; }

    // Asks the running engine's haptics library to play the preset of the same number; does
    // nothing when vibration is off. Does not wait for the pattern.
    static void Play(PresetType presetType);

private:
    static inline bool s_isEnableVibration = true;
};

}  // namespace audio

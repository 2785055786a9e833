#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "persistence/EPlayerAttack.h"
#include "platform/rx/ReactiveProperty.h"

namespace persistence {

// The player's progress and settings that survive restarts. The field names are also the keys
// of the record's JSON text, in the same order (UsablePlayerAttakcs keeps the spelling files on
// devices already carry). One record is current at a time, owned by SaveDataManager; it is not
// copyable because subscribers hold on to its Coin stream.
class SaveData {
public:
    // The most coins a record holds: a reward is paid up to it, and the counter shows no more.
    static constexpr int32_t MaxCoin = 9999999;

    SaveData() = default;  // a new record: every field at the default below
    SaveData(const SaveData&) = delete;
    SaveData& operator=(const SaveData&) = delete;

    bool IsEnableSE = true;
    bool IsEnableBGM = true;
    bool IsVibration = true;
    int32_t SaveDataVersion = 0;
    platform::IntReactiveProperty Coin{0};
    int32_t StageLevel = 1;
    int32_t LoopCount = 0;
    std::vector<EPlayerAttack> UsablePlayerAttakcs{EPlayerAttack::Thunder};

    // Effect and music master volumes of the sound manager: 1 for a switch that is on, 0 for off.
    void SetupSoundSetting() const;
    // The vibration switch.
    void SetupVibrationSetting() const;

    // The record as one JSON object without whitespace, keys in field order, Coin as an object
    // {"value": n}; 151 bytes for a new record.
    std::string ToJson() const;
    // The record a JSON text describes, or null when the text is not a JSON object or a known
    // key holds a value of another type (an integer outside 32 bits, an attack number that names
    // no attack). Missing keys keep their defaults; other keys are ignored.
    static std::unique_ptr<SaveData> FromJson(std::string_view text);
};

}  // namespace persistence

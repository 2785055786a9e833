/*
 * Converts the save record to and from JSON and applies its switches to sound and vibration.
 * FromJson starts from a record of defaults and lets one reader per key overwrite a field; the
 * first reader to refuse a value discards the whole record, so a caller gets either a complete
 * record or null. ToJson writes the same keys, so the two have to change together.
 */
#include "persistence/SaveData.h"

#include <nlohmann/json.hpp>

#include <limits>

#include "audio/KivSoundManager.h"
#include "audio/Vibration.h"

namespace persistence {
namespace {

using Json = nlohmann::ordered_json;

// Each reader leaves `out` alone when the key is missing and answers false when the value has
// the wrong type.

bool ReadBool(const Json& object, const char* key, bool& out) {
    const auto it = object.find(key);
    if (it == object.end()) {
        return true;
    }
    if (!it->is_boolean()) {
        return false;
    }
    out = it->get<bool>();
    return true;
}

// The parser stores non-negative integers as unsigned and negative ones as signed, so both kinds
// are checked against the 32-bit range: 2147483648 is refused, -2147483648 is taken. Numbers
// written with a fraction, such as 3.0, match neither kind and are refused.
bool ToInt32(const Json& value, int32_t& out) {
    if (value.is_number_unsigned()) {
        const auto number = value.get<uint64_t>();
        if (number > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) {
            return false;
        }
        out = static_cast<int32_t>(number);
        return true;
    }
    // The library counts unsigned numbers as integers too, so this test has to follow the unsigned
    // one.
    if (value.is_number_integer()) {
        const auto number = value.get<int64_t>();
        if (number < std::numeric_limits<int32_t>::min() ||
            number > std::numeric_limits<int32_t>::max()) {
            return false;
        }
        out = static_cast<int32_t>(number);
        return true;
    }
    return false;
}

bool ReadInt32(const Json& object, const char* key, int32_t& out) {
    const auto it = object.find(key);
    return it == object.end() || ToInt32(*it, out);
}

bool ReadCoin(const Json& object, platform::IntReactiveProperty& coin) {
    const auto it = object.find("Coin");
    if (it == object.end()) {
        return true;
    }
    if (!it->is_object()) {
        return false;
    }
    // Starts from the current amount, so a Coin object without a value key keeps it.
    int32_t value = coin.Value();
    if (!ReadInt32(*it, "value", value)) {
        return false;
    }
    coin.SetValue(value);
    return true;
}

bool ReadAttacks(const Json& object, std::vector<EPlayerAttack>& out) {
    const auto it = object.find("UsablePlayerAttakcs");
    if (it == object.end()) {
        return true;
    }
    if (!it->is_array()) {
        return false;
    }
    // Filled separately, so a bad element leaves the caller's list as it was. An empty array is
    // valid and replaces the default Thunder with an empty list.
    std::vector<EPlayerAttack> attacks;
    attacks.reserve(it->size());
    for (const Json& element : *it) {
        int32_t number = 0;
        if (!ToInt32(element, number) || (number != static_cast<int32_t>(EPlayerAttack::Thunder) &&
                                          number != static_cast<int32_t>(EPlayerAttack::Meteor))) {
            return false;
        }
        attacks.push_back(static_cast<EPlayerAttack>(number));
    }
    out = std::move(attacks);
    return true;
}

}  // namespace

void SaveData::SetupSoundSetting() const {
    audio::KivSoundManager::SetMasterVolumeSe(IsEnableSE ? 1.0f : 0.0f);
    audio::KivSoundManager::SetMasterVolumeBgm(IsEnableBGM ? 1.0f : 0.0f);
}

void SaveData::SetupVibrationSetting() const {
    audio::Vibration::SetIsEnableVibration(IsVibration);
}

std::string SaveData::ToJson() const {
    Json attacks = Json::array();
    for (const EPlayerAttack attack : UsablePlayerAttakcs) {
        attacks.push_back(static_cast<int32_t>(attack));
    }
    Json coin = Json::object();
    coin["value"] = Coin.Value();

    // ordered_json keeps keys in the order they are inserted, so the lines below fix the order of
    // the text.
    Json json = Json::object();
    json["IsEnableSE"] = IsEnableSE;
    json["IsEnableBGM"] = IsEnableBGM;
    json["IsVibration"] = IsVibration;
    json["SaveDataVersion"] = SaveDataVersion;
    json["Coin"] = std::move(coin);
    json["StageLevel"] = StageLevel;
    json["LoopCount"] = LoopCount;
    json["UsablePlayerAttakcs"] = std::move(attacks);
    return json.dump();
}

std::unique_ptr<SaveData> SaveData::FromJson(std::string_view text) {
    const Json json = Json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (!json.is_object()) {
        return nullptr;  // also a parse error, which gives a discarded value
    }
    auto record = std::make_unique<SaveData>();
    const bool valid = ReadBool(json, "IsEnableSE", record->IsEnableSE) &&
                       ReadBool(json, "IsEnableBGM", record->IsEnableBGM) &&
                       ReadBool(json, "IsVibration", record->IsVibration) &&
                       ReadInt32(json, "SaveDataVersion", record->SaveDataVersion) &&
                       ReadCoin(json, record->Coin) &&
                       ReadInt32(json, "StageLevel", record->StageLevel) &&
                       ReadInt32(json, "LoopCount", record->LoopCount) &&
                       ReadAttacks(json, record->UsablePlayerAttakcs);
    // The version is read but not judged here; SaveDataManager compares it after loading.
    return valid ? std::move(record) : nullptr;
}

}  // namespace persistence

#pragma once

#include <cstdint>

#include "persistence/SaveData.h"
#include "platform/core/Component.h"
#include "platform/core/Prefab.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"

namespace platform {
class Animator;
class Label;
class Transform;
}  // namespace platform

namespace game {

// The coin counter. It is set from the save when the level starts and then grows only as flying
// coins arrive: it keeps its own running number and does not follow the saved value. It never
// stands for more than the balance can hold, so coins that arrive past it are shown arriving but
// add nothing, as the payment adds nothing past it.
class CoinView final : public platform::Component {
public:
    static constexpr const char* AddCoinState = "AddCoin";
    // The highest balance the counter shows: the most a save record holds.
    static constexpr int32_t MaxCoin = persistence::SaveData::MaxCoin;

    struct Settings {
        platform::Ref<platform::Label> coinNumText{};  // may be missing: the number still counts
        platform::Ref<platform::Animator> animator{};  // plays "AddCoin" on each arrival
        platform::Prefab addCoinEffectTemplate{};      // the flying coin, an AddCoinEffectView
        platform::Ref<platform::Transform> addCoinEffectTarget{};  // where coins fly to
    };

    CoinView() = default;
    void Configure(const Settings& settings) { _settings = settings; }

    // The number the counter stands for.
    int32_t CurrentCoin() const { return _currentCoin; }

    // Shows `coin` (at most MaxCoin) and counts from it.
    void SetCoin(int32_t coin);
    // Counts the label up to `coin` (at most MaxCoin) over `duration` seconds; the running
    // number is that at once.
    void SetCoinCountUp(int32_t coin, float duration);
    // Launches one coin from `startPosition` (its local position `offet`) to where the target
    // stands now, over `duration` seconds; on arrival the counter plays "AddCoin" and grows by
    // `addCoin` up to MaxCoin, and the coin is destroyed. A template without an AddCoinEffectView
    // launches nothing (its copy stays where it was made).
    void SetAddCoinEffect(int32_t addCoin, platform::Transform* startPosition,
                          const platform::Vector3& offet, float duration);

private:
    void OnArrival(int32_t addCoin);
    void ShowCurrentCoin();

    Settings _settings;
    int32_t _currentCoin = 0;
};

}  // namespace game

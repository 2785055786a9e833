#pragma once

#include <functional>

#include "platform/core/Component.h"
#include "platform/math/Vector3.h"

namespace game {

// The root of a flying coin.
class AddCoinEffectView final : public platform::Component {
public:
    AddCoinEffectView() = default;

    // Moves this object to the world position `targetPosition` over `duration` seconds with the
    // default ease, then calls `onComplete` (when given). The move ends with this object.
    void StartMove(const platform::Vector3& targetPosition, float duration,
                   std::function<void()> onComplete);
};

}  // namespace game

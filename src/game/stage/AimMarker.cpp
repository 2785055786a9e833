/*
 * Applies a radius and a safe or danger look to the marker's parts, remembering both values.
 */
#include "game/stage/AimMarker.h"

#include "platform/core/Transform.h"

namespace game {

void AimMarker::Configure(Settings settings) {
    _settings = std::move(settings);
    // Brings the new parts in line with the remembered look, at first radius 1 and safe.
    SetLook(_radius, _danger);
}

void AimMarker::SetLook(float radius, bool danger) {
    _radius = radius;
    _danger = danger;
    if (platform::Transform* reach = _settings.reach.Get()) {
        reach->SetLocalScale(platform::Vector3{radius, 1.0f, radius});
    }
    for (const platform::Ref<platform::GameObject>& part : _settings.safeParts) {
        // Parts already in the wanted state are left alone, so repeated calls switch nothing.
        if (part && part->ActiveSelf() == danger) {
            part->SetActive(!danger);
        }
    }
    for (const platform::Ref<platform::GameObject>& part : _settings.dangerParts) {
        if (part && part->ActiveSelf() != danger) {
            part->SetActive(danger);
        }
    }
}

}  // namespace game

/*
 * Enabling a light adds it to the current render system; disabling removes it from that same
 * remembered system.
 */
#include "platform/render/Light.h"

#include "platform/render/RenderSystem.h"

namespace platform {

void Light::OnEnable() {
    _system = &RenderSystem::Current();
    _system->AddLight(*this);
}

void Light::OnDisable() {
    if (_system != nullptr) {
        _system->RemoveLight(*this);
        _system = nullptr;
    }
}

}  // namespace platform

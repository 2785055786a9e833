/*
 * Registers the environment with the current render system when enabled, and remembers that system
 * so that disabling unregisters from the same one.
 */
#include "platform/render/RenderEnvironment.h"

#include "platform/render/RenderSystem.h"

namespace platform {

void RenderEnvironment::OnEnable() {
    _system = &RenderSystem::Current();
    _system->AddEnvironment(*this);
}

void RenderEnvironment::OnDisable() {
    if (_system != nullptr) {
        _system->RemoveEnvironment(*this);
        _system = nullptr;
    }
}

}  // namespace platform

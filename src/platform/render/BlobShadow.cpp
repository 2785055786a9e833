/*
 * Registers the shadow with the current render system while enabled, and unregisters from that
 * same system when disabled.
 */
#include "platform/render/BlobShadow.h"

#include "platform/render/RenderSystem.h"

namespace platform {

void BlobShadow::OnEnable() {
    _system = &RenderSystem::Current();
    _system->AddShadow(*this);
}

void BlobShadow::OnDisable() {
    if (_system != nullptr) {
        _system->RemoveShadow(*this);
        _system = nullptr;
    }
    _isVisible = false;
}

}  // namespace platform

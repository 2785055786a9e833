/*
 * Registers a renderer with the running engine's RenderSystem while it is enabled, and gives it
 * its own material copy on first request.
 */
#include "platform/render/Renderer.h"

#include <utility>

#include "platform/render/RenderSystem.h"

namespace platform {

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    _sharedMaterial = std::move(material);
    // Makes the next MaterialInstance call copy this material instead of handing out the shared
    // one.
    _ownsInstance = false;
}

Material& Renderer::MaterialInstance() {
    if (!_ownsInstance) {
        auto instance = _sharedMaterial ? std::make_shared<Material>(*_sharedMaterial)
                                        : std::make_shared<Material>();
        instance->SetName(instance->Name() + " (Instance)");
        _sharedMaterial = std::move(instance);
        _ownsInstance = true;
    }
    return *_sharedMaterial;
}

void Renderer::OnEnable() {
    RenderSystem::Current().AddRenderer(*this);
}

void Renderer::OnDisable() {
    if (_system != nullptr) {
        // Nulls _system, which DrawCamera checks to skip renderers disabled mid-frame.
        _system->RemoveRenderer(*this);
    }
    _isVisible = false;
}

}  // namespace platform

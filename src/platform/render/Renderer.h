#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/render/Material.h"

namespace platform {

class RenderNotificationReceiver;
class RenderSystem;

// Base of the components that draw something (MeshRenderer, ParticleSystem). While enabled on
// an active object it is known to the render system, which culls it against every camera each
// frame, tells the object's RenderNotificationReceivers when it is about to be drawn, and
// draws it with its material.
class Renderer : public Component {
public:
    // The material shared with every renderer that was given the same one; null draws with a
    // plain white default. Changing it changes all of them.
    const std::shared_ptr<Material>& SharedMaterial() const { return _sharedMaterial; }
    // Sets the shared material; a later MaterialInstance copies it afresh.
    void SetSharedMaterial(std::shared_ptr<Material> material);

    // This renderer's own material: on the first request a copy of the shared material (named
    // "NAME (Instance)") replaces it on this renderer only, so changing it leaves every other
    // renderer alone. Later requests return the same copy. The copy is then also what
    // SharedMaterial returns.
    Material& MaterialInstance();

    // True when a camera found it in view in the last rendered frame.
    bool IsVisible() const { return _isVisible; }

protected:
    enum class Kind : int { Mesh, Particles };
    explicit Renderer(Kind kind) : _kind(kind) {}

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class RenderSystem;

    Kind _kind;
    std::shared_ptr<Material> _sharedMaterial;
    bool _ownsInstance = false;
    bool _isVisible = false;
    RenderSystem* _system = nullptr;  // set while registered
    std::size_t _registryIndex = 0;
    // The object's notification receivers, found again only when its set of components
    // changed (the object's components version), so a frame sends its notices without a
    // search through the components.
    std::vector<std::pair<Component*, RenderNotificationReceiver*>> _receivers;
    uint64_t _receiversVersion = std::numeric_limits<uint64_t>::max();
};

}  // namespace platform

#pragma once

#include <memory>

#include "platform/render/Mesh.h"
#include "platform/render/Renderer.h"

namespace platform {

// Draws a mesh at its object's transform with its material, lit by the scene's directional and
// ambient light. Renderers with the same mesh and the same material are drawn together in one
// instanced draw call.
class MeshRenderer final : public Renderer {
public:
    MeshRenderer() : Renderer(Kind::Mesh) {}
    explicit MeshRenderer(std::shared_ptr<const Mesh> mesh,
                          std::shared_ptr<Material> material = nullptr)
        : Renderer(Kind::Mesh), _mesh(std::move(mesh)) {
        SetSharedMaterial(std::move(material));
    }

    // Null draws nothing and is never in view.
    const std::shared_ptr<const Mesh>& GetMesh() const { return _mesh; }
    void SetMesh(std::shared_ptr<const Mesh> mesh) { _mesh = std::move(mesh); }

private:
    std::shared_ptr<const Mesh> _mesh;
};

}  // namespace platform

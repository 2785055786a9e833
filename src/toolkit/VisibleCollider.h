#pragma once

#include <memory>

#include "platform/core/Component.h"
#include "platform/render/Color.h"
#include "platform/render/Mesh.h"

namespace toolkit {

// Data for drawing a collider's shape in tools: the meshes of the three shapes and a see-through
// colour. It does nothing at run time.
class VisibleCollider : public platform::Component {
public:
    std::shared_ptr<const platform::Mesh> SphereMesh;
    std::shared_ptr<const platform::Mesh> CubeMesh;
    std::shared_ptr<const platform::Mesh> CapsuleMesh;
    platform::Color color{1.0f, 0.0f, 0.0f, 0.2f};
};

}  // namespace toolkit

#pragma once

#include <memory>

#include "content/animation/HumanoidBody.h"
#include "platform/render/Material.h"

namespace content {

// Clothes for the figure of HumanoidBody: a block for the torso and hips, a ball for the head
// and rounded limbs, each drawn where the figure's bone shape stands.
struct FigureLook {
    std::shared_ptr<platform::Material> torso;
    std::shared_ptr<platform::Material> hips;
    std::shared_ptr<platform::Material> head;
    std::shared_ptr<platform::Material> arms;
    std::shared_ptr<platform::Material> legs;

    // Adds the renderers to the bones' shapes.
    void Dress(const HumanoidBody& body) const;
};

}  // namespace content

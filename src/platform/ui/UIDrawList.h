#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/render/Texture.h"
#include "platform/ui/UIVertex.h"

namespace platform {

// The UI of one frame as triangles in screen pixels, in drawing order, cut into batches that
// share a texture: the GL side draws each batch with one call. Kept from frame to frame for
// its capacity.
class UIDrawList {
public:
    struct Batch {
        std::shared_ptr<const Texture> texture;
        uint32_t firstVertex = 0;
        uint32_t vertexCount = 0;
    };

    void Clear();

    // A quad as two triangles; corners counter-clockwise from the lower left
    // (lower left, lower right, upper right, upper left). Joins the last batch when it has
    // the same texture.
    void AddQuad(const std::shared_ptr<const Texture>& texture,
                 const std::array<Vector2, 4>& positions, const std::array<Vector2, 4>& uvs,
                 const Color& color);

    const std::vector<UIVertex>& Vertices() const { return _vertices; }
    const std::vector<Batch>& Batches() const { return _batches; }

    int screenWidth = 0;  // pixels
    int screenHeight = 0;

private:
    std::vector<UIVertex> _vertices;
    std::vector<Batch> _batches;
};

}  // namespace platform

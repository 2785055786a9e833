/*
 * Collects quads as a flat run of vertices plus batches that index into it.
 */
#include "platform/ui/UIDrawList.h"

namespace platform {

void UIDrawList::Clear() {
    _vertices.clear();
    _batches.clear();
}

void UIDrawList::AddQuad(const std::shared_ptr<const Texture>& texture,
                         const std::array<Vector2, 4>& positions, const std::array<Vector2, 4>& uvs,
                         const Color& color) {
    // Only the last batch is compared: joining an earlier one would draw this quad beneath those
    // added in between.
    if (_batches.empty() || _batches.back().texture != texture) {
        // The batch starts at the current vertex count, so it must be added before the vertices.
        _batches.push_back({texture, static_cast<uint32_t>(_vertices.size()), 0});
    }
    for (int corner : {0, 1, 2, 0, 2, 3}) {
        _vertices.push_back({positions[corner], uvs[corner], color});
    }
    _batches.back().vertexCount += 6;
}

}  // namespace platform

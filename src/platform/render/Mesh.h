#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/math/Vector3.h"
#include "platform/render/Bounds.h"
#include "platform/render/PrimitiveType.h"

namespace platform {

// Triangle geometry in an object's local space. Immutable once made; renderers share it through
// shared_ptr, and a GL backend uploads it once and keeps the upload while the mesh lives.
//
// Winding: a triangle (a, b, c) faces the side towards which cross(b - a, c - a) points, i.e.
// its corners run clockwise when seen from the front in this left-handed space. Back faces are
// culled.
class Mesh : public std::enable_shared_from_this<Mesh> {
public:
    struct Vertex {
        Vector3 position{0.0f};
        Vector3 normal{0.0f, 1.0f, 0.0f};
        Vector2 uv{0.0f};
    };

    Mesh(std::string name, std::vector<Vertex> vertices, std::vector<uint32_t> indices);

    // The shared built-in mesh of a kind (see PrimitiveType.h for sizes).
    static std::shared_ptr<const Mesh> Primitive(PrimitiveType type);

    const std::string& Name() const { return _name; }
    const std::vector<Vertex>& Vertices() const { return _vertices; }
    const std::vector<uint32_t>& Indices() const { return _indices; }  // three per triangle
    const Bounds& LocalBounds() const { return _bounds; }
    // Unique for the process: identifies the mesh in draw batches and GPU caches.
    uint64_t Id() const { return _id; }

private:
    std::string _name;
    std::vector<Vertex> _vertices;
    std::vector<uint32_t> _indices;
    Bounds _bounds;
    uint64_t _id;
};

}  // namespace platform

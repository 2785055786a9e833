#pragma once

namespace platform {

// The built-in meshes (Mesh::Primitive). Sizes: cube 1 on each side; sphere 1 across; capsule
// and cylinder 1 across and 2 tall along Y; plane 10 by 10 in XZ facing +Y; quad 1 by 1 in XY
// facing -Z (towards a default camera looking along +Z).
enum class PrimitiveType : int {
    Sphere,
    Capsule,
    Cylinder,
    Cube,
    Plane,
    Quad,
};

}  // namespace platform

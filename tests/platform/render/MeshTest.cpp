/*
 * Checks the built-in primitive meshes for size, winding and normals. One parameterized test walks
 * the triangles of each shape and compares the winding with the stored normals and, for solid
 * shapes, with the direction away from the centre. A separate test fixes which way the flat shapes
 * face and that a primitive is shared between requests.
 */
#include <gtest/gtest.h>

#include "platform/render/Mesh.h"

namespace {

using platform::Mesh;
using platform::PrimitiveType;
using platform::Vector3;

// The extents are half sizes: the capsule's y of 1 means 2 units tall, the plane's 5 means 10
// units across.
struct PrimitiveCase {
    PrimitiveType type;
    const char* name;
    Vector3 extents;
};

class RenderPrimitiveShape : public ::testing::TestWithParam<PrimitiveCase> {};

TEST_P(RenderPrimitiveShape, HasItsDocumentedSizeAndEveryTriangleFacesOutwards) {
    const PrimitiveCase& c = GetParam();
    const auto mesh = Mesh::Primitive(c.type);
    EXPECT_EQ(mesh->Name(), c.name);
    EXPECT_NEAR(glm::length(mesh->LocalBounds().center), 0.0f, 1e-5f);
    EXPECT_NEAR(mesh->LocalBounds().extents.x, c.extents.x, 1e-5f);
    EXPECT_NEAR(mesh->LocalBounds().extents.y, c.extents.y, 1e-5f);
    EXPECT_NEAR(mesh->LocalBounds().extents.z, c.extents.z, 1e-5f);

    const auto& v = mesh->Vertices();
    const auto& index = mesh->Indices();
    ASSERT_FALSE(index.empty());
    ASSERT_EQ(index.size() % 3, 0u);
    for (std::size_t i = 0; i < index.size(); i += 3) {
        // The largest index is checked before the vertices are read, as operator[] does no bounds
        // check.
        ASSERT_LT(std::max({index[i], index[i + 1], index[i + 2]}), v.size());
        const Vector3 a = v[index[i]].position;
        // Left unnormalized, as only the sign of its dot products matters; a triangle without area
        // gives zero and fails the strict comparisons below.
        const Vector3 facing =
            glm::cross(v[index[i + 1]].position - a, v[index[i + 2]].position - a);
        for (int corner = 0; corner < 3; ++corner) {
            const Vector3& normal = v[index[i + corner]].normal;
            ASSERT_NEAR(glm::length(normal), 1.0f, 1e-4f);
            // Back-face culling keeps a triangle only if it winds the way its normals face.
            ASSERT_GT(glm::dot(facing, normal), 0.0f) << "triangle " << i / 3;
        }
        // Normals point away from the centre, so the shape is lit from outside.
        const Vector3 centroid = (a + v[index[i + 1]].position + v[index[i + 2]].position) / 3.0f;
        // Plane and quad are flat and pass through the origin, so this dot product would be zero
        // for them whichever way they face.
        if (c.type != PrimitiveType::Plane && c.type != PrimitiveType::Quad) {
            ASSERT_GT(glm::dot(facing, centroid), 0.0f) << "triangle " << i / 3;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    RenderPrimitives, RenderPrimitiveShape,
    ::testing::Values(PrimitiveCase{PrimitiveType::Sphere, "Sphere", {0.5f, 0.5f, 0.5f}},
                      PrimitiveCase{PrimitiveType::Capsule, "Capsule", {0.5f, 1.0f, 0.5f}},
                      PrimitiveCase{PrimitiveType::Cylinder, "Cylinder", {0.5f, 1.0f, 0.5f}},
                      PrimitiveCase{PrimitiveType::Cube, "Cube", {0.5f, 0.5f, 0.5f}},
                      PrimitiveCase{PrimitiveType::Plane, "Plane", {5.0f, 0.0f, 5.0f}},
                      PrimitiveCase{PrimitiveType::Quad, "Quad", {0.5f, 0.5f, 0.0f}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RenderPrimitive, PlaneFacesUpAndQuadFacesTheDefaultCamera) {
    EXPECT_EQ(Mesh::Primitive(PrimitiveType::Plane)->Vertices().front().normal, Vector3(0, 1, 0));
    EXPECT_EQ(Mesh::Primitive(PrimitiveType::Quad)->Vertices().front().normal, Vector3(0, 0, -1));
    // This compares the returned handles, not the vertices: both requests must give the same mesh.
    EXPECT_EQ(Mesh::Primitive(PrimitiveType::Cube), Mesh::Primitive(PrimitiveType::Cube));
}

}  // namespace

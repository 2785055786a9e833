/*
 * Generates the built-in primitive shapes as vertex and index lists, and gives a mesh its Id and
 * bounds on construction. The shape functions feed corners to a MeshBuilder, directly or through
 * the helpers for surfaces of revolution and flat caps; the builder drops collapsed triangles and
 * settles the winding from the normals. Build then moves the lists into a Mesh, whose constructor
 * measures them. Mesh::Primitive keeps one finished mesh per kind and hands out shared pointers to
 * it.
 */
#include "platform/render/Mesh.h"

#include <array>
#include <atomic>
#include <cmath>
#include <numbers>
#include <utility>

namespace platform {

namespace {

std::atomic<uint64_t> g_nextMeshId{1};

// Collects vertices and triangles; every triangle is turned to face along the normals of its
// corners, so the generators below need not get the winding right by hand.
class MeshBuilder {
public:
    uint32_t Add(const Vector3& position, const Vector3& normal, const Vector2& uv) {
        _vertices.push_back({position, normal, uv});
        return static_cast<uint32_t>(_vertices.size() - 1);
    }

    // The indices must come from earlier Add calls, since the corners' positions and normals are
    // read back here.
    void Triangle(uint32_t a, uint32_t b, uint32_t c) {
        const Vector3 pa = _vertices[a].position;
        const Vector3 facing = glm::cross(_vertices[b].position - pa, _vertices[c].position - pa);
        // The length of `facing` is twice the triangle's area, so this drops areas below about
        // 5e-7.
        if (glm::dot(facing, facing) < 1e-12f) {
            return;  // degenerate (a pole of a sphere): it would draw nothing
        }
        const Vector3 normal = _vertices[a].normal + _vertices[b].normal + _vertices[c].normal;
        // Only the sign counts, so the summed normals need no normalizing. On the cube's Right
        // face the cross product comes out as (-1, 0, 0) against a sum of (3, 0, 0): the dot is
        // -3, and b and c change places.
        if (glm::dot(facing, normal) < 0.0f) {
            std::swap(b, c);
        }
        _indices.insert(_indices.end(), {a, b, c});
    }

    // The corners must follow the outline in order, in either direction, because the split runs
    // along a-c. Where one edge has shrunk to a point, as at a sphere's pole, one triangle is
    // dropped and the other still closes the surface.
    void Quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
        Triangle(a, b, c);
        Triangle(a, c, d);
    }

    // Moves both lists out, so a builder yields one mesh.
    std::shared_ptr<const Mesh> Build(std::string name) {
        return std::make_shared<const Mesh>(std::move(name), std::move(_vertices),
                                            std::move(_indices));
    }

private:
    std::vector<Mesh::Vertex> _vertices;
    std::vector<uint32_t> _indices;
};

constexpr float Pi = std::numbers::pi_v<float>;

std::shared_ptr<const Mesh> MakeCube() {
    MeshBuilder builder;
    // Each face: its normal and two in-plane axes; four corners of its own (hard edges).
    const std::array<std::array<Vector3, 3>, 6> faces = {{
        {Vec3::Right, Vec3::Forward, Vec3::Up},
        {Vec3::Left, Vec3::Back, Vec3::Up},
        {Vec3::Up, Vec3::Right, Vec3::Forward},
        {Vec3::Down, Vec3::Right, Vec3::Back},
        {Vec3::Forward, Vec3::Left, Vec3::Up},
        {Vec3::Back, Vec3::Right, Vec3::Up},
    }};
    for (const auto& [normal, u, v] : faces) {
        // Half a unit along the normal, then half along each axis: the Right face gets x = 0.5
        // with y and z at ±0.5.
        const Vector3 centre = normal * 0.5f;
        const uint32_t a = builder.Add(centre - u * 0.5f - v * 0.5f, normal, {0.0f, 0.0f});
        const uint32_t b = builder.Add(centre + u * 0.5f - v * 0.5f, normal, {1.0f, 0.0f});
        const uint32_t c = builder.Add(centre + u * 0.5f + v * 0.5f, normal, {1.0f, 1.0f});
        const uint32_t d = builder.Add(centre - u * 0.5f + v * 0.5f, normal, {0.0f, 1.0f});
        builder.Quad(a, b, c, d);
    }
    return builder.Build("Cube");
}

// A surface of revolution about Y: `profile` gives, for t in [0, 1] from bottom to top, the
// radius, the height and the profile normal's (radial, vertical) components.
struct ProfilePoint {
    float radius;
    float height;
    float normalRadial;
    float normalUp;
};

// Both counts must be at least 1, as they are divisors. Rings are joined only within one call, so
// bands added separately share no vertices.
template <class Profile>
void AddRevolution(MeshBuilder& builder, int segments, int rings, Profile profile) {
    std::vector<uint32_t> previous;
    for (int ring = 0; ring <= rings; ++ring) {
        const float t = static_cast<float>(ring) / static_cast<float>(rings);
        const ProfilePoint p = profile(t);
        std::vector<uint32_t> current;
        // Runs one step past the last segment: the closing vertex repeats the first position but
        // has u = 1 instead of 0. Without it the last strip would squeeze the whole texture
        // backwards. 24 segments thus give 25 vertices per ring.
        for (int s = 0; s <= segments; ++s) {
            const float u = static_cast<float>(s) / static_cast<float>(segments);
            const float angle = u * 2.0f * Pi;
            const Vector3 radial{std::cos(angle), 0.0f, std::sin(angle)};
            const Vector3 position = radial * p.radius + Vector3{0.0f, p.height, 0.0f};
            const Vector3 normal =
                Vec3::Normalized(radial * p.normalRadial + Vector3{0.0f, p.normalUp, 0.0f});
            current.push_back(builder.Add(position, normal, {u, t}));
        }
        if (!previous.empty()) {
            for (int s = 0; s < segments; ++s) {
                builder.Quad(previous[s], previous[s + 1], current[s + 1], current[s]);
            }
        }
        previous = std::move(current);
    }
}

// A fan around a centre vertex. The sign of normalUp alone decides which way the disc faces, since
// Triangle turns the winding to match.
void AddCap(MeshBuilder& builder, int segments, float radius, float height, float normalUp) {
    const Vector3 normal{0.0f, normalUp, 0.0f};
    const uint32_t centre = builder.Add({0.0f, height, 0.0f}, normal, {0.5f, 0.5f});
    std::vector<uint32_t> rim;
    for (int s = 0; s <= segments; ++s) {
        const float angle = static_cast<float>(s) / static_cast<float>(segments) * 2.0f * Pi;
        const float x = std::cos(angle);
        const float z = std::sin(angle);
        // Maps the disc to the circle that just fits the texture, whatever the radius.
        rim.push_back(builder.Add({x * radius, height, z * radius}, normal,
                                  {0.5f + x * 0.5f, 0.5f + z * 0.5f}));
    }
    for (int s = 0; s < segments; ++s) {
        builder.Triangle(centre, rim[s], rim[s + 1]);
    }
}

constexpr int Segments = 24;

std::shared_ptr<const Mesh> MakeSphere() {
    MeshBuilder builder;
    AddRevolution(builder, Segments, 16, [](float t) {
        const float polar = (t - 0.5f) * Pi;  // -90 to 90 degrees of latitude
        return ProfilePoint{0.5f * std::cos(polar), 0.5f * std::sin(polar), std::cos(polar),
                            std::sin(polar)};
    });
    return builder.Build("Sphere");
}

std::shared_ptr<const Mesh> MakeCapsule() {
    MeshBuilder builder;
    constexpr int HemisphereRings = 8;
    // Bottom hemisphere, the straight side, then the top hemisphere, each its own band.
    AddRevolution(builder, Segments, HemisphereRings, [](float t) {
        // Latitude from -90 to 0 degrees, so heights run from -1 to -0.5.
        const float polar = (t - 1.0f) * 0.5f * Pi;
        return ProfilePoint{0.5f * std::cos(polar), -0.5f + 0.5f * std::sin(polar), std::cos(polar),
                            std::sin(polar)};
    });
    // Spans heights -0.5 to 0.5. Its outward normals equal those of the hemispheres' rims, so
    // shading stays smooth across the joints.
    AddRevolution(builder, Segments, 1, [](float t) {
        return ProfilePoint{0.5f, t - 0.5f, 1.0f, 0.0f};
    });
    AddRevolution(builder, Segments, HemisphereRings, [](float t) {
        const float polar = t * 0.5f * Pi;
        return ProfilePoint{0.5f * std::cos(polar), 0.5f + 0.5f * std::sin(polar), std::cos(polar),
                            std::sin(polar)};
    });
    return builder.Build("Capsule");
}

std::shared_ptr<const Mesh> MakeCylinder() {
    MeshBuilder builder;
    AddRevolution(builder, Segments, 1, [](float t) {
        return ProfilePoint{0.5f, t * 2.0f - 1.0f, 1.0f, 0.0f};
    });
    // The caps have rim vertices of their own with vertical normals, which keeps the edge to the
    // side hard.
    AddCap(builder, Segments, 0.5f, 1.0f, 1.0f);
    AddCap(builder, Segments, 0.5f, -1.0f, -1.0f);
    return builder.Build("Cylinder");
}

std::shared_ptr<const Mesh> MakeFlat(std::string name, const Vector3& normal, const Vector3& u,
                                     const Vector3& v, float size) {
    MeshBuilder builder;
    // The shape is centred on the origin: size 10 puts the corners at ±5, with the texture
    // stretched once across it.
    const float h = size * 0.5f;
    const uint32_t a = builder.Add(-u * h - v * h, normal, {0.0f, 0.0f});
    const uint32_t b = builder.Add(u * h - v * h, normal, {1.0f, 0.0f});
    const uint32_t c = builder.Add(u * h + v * h, normal, {1.0f, 1.0f});
    const uint32_t d = builder.Add(-u * h + v * h, normal, {0.0f, 1.0f});
    builder.Quad(a, b, c, d);
    return builder.Build(std::move(name));
}

}  // namespace

Mesh::Mesh(std::string name, std::vector<Vertex> vertices, std::vector<uint32_t> indices)
    : _name(std::move(name)),
      _vertices(std::move(vertices)),
      _indices(std::move(indices)),
      _id(g_nextMeshId.fetch_add(1)) {
    // An empty mesh keeps the default bounds; front() below needs at least one vertex.
    if (_vertices.empty()) {
        return;
    }
    // Starts from a real vertex rather than zero, so a mesh lying away from the origin does not
    // get bounds stretched to reach it.
    Vector3 min = _vertices.front().position;
    Vector3 max = min;
    for (const Vertex& vertex : _vertices) {
        min = glm::min(min, vertex.position);
        max = glm::max(max, vertex.position);
    }
    _bounds = Bounds::FromMinMax(min, max);
}

std::shared_ptr<const Mesh> Mesh::Primitive(PrimitiveType type) {
    // Built once per process on first use; immutable, so every engine may share them.
    static const std::array<std::shared_ptr<const Mesh>, 6> primitives = {
        MakeSphere(),
        MakeCapsule(),
        MakeCylinder(),
        MakeCube(),
        MakeFlat("Plane", Vec3::Up, Vec3::Right, Vec3::Forward, 10.0f),
        MakeFlat("Quad", Vec3::Back, Vec3::Right, Vec3::Up, 1.0f),
    };
    // The enum value is the index, so the array's order must match PrimitiveType's values, and a
    // new kind needs an entry in its place.
    return primitives[static_cast<std::size_t>(type)];
}

}  // namespace platform

/*
 * Builds the basic shapes in code. Each Make function fills a MeshData and hands it to Finish,
 * which settles the winding and wraps the data in a shared Mesh. The round shapes describe their
 * outline as ProfilePoint lists that AddLathe spins around Y, while the box, plane and quad write
 * their vertices directly. Because OrientToNormals decides the facing of a triangle from its
 * vertex normals, a new shape needs correct normals but may list corners in either order.
 */
#include <algorithm>
#include <cmath>

#include "engine/render/meshes/mesh.h"

namespace engine {
namespace {

constexpr float kTwoPi = 6.28318530718f;

// One ring of a surface of revolution around Y.
struct ProfilePoint {
    float radius;
    float y;
    Vector2 normal;  // (outwards, up)
    float v;
};

// Revolves a profile (listed bottom to top) into a band of quads.
void AddLathe(MeshData& data, const std::vector<ProfilePoint>& profile, int segments) {
    // New indices start after the vertices already present, so several bands can share one mesh,
    // as in MakeCylinder.
    const auto first = static_cast<std::uint32_t>(data.positions.size());
    for (const auto& point : profile) {
        // A ring has segments + 1 vertices: the last repeats the first position with u 0 instead
        // of 1, so the texture does not run backwards across the seam. segments is a divisor and
        // must be at least 1.
        for (int j = 0; j <= segments; ++j) {
            const float angle = kTwoPi * static_cast<float>(j) / static_cast<float>(segments);
            const float c = std::cos(angle), s = std::sin(angle);
            data.positions.emplace_back(point.radius * c, point.y, point.radius * s);
            data.normals.push_back(glm::normalize(Vector3(point.normal.x * c, point.normal.y, point.normal.x * s)));
            data.uvs.emplace_back(1.0f - static_cast<float>(j) / static_cast<float>(segments), point.v);
        }
    }
    const auto row = static_cast<std::uint32_t>(segments + 1);
    for (std::uint32_t i = 0; i + 1 < profile.size(); ++i) {
        for (std::uint32_t j = 0; j < static_cast<std::uint32_t>(segments); ++j) {
            // With 4 segments a row is 5 vertices, so the first quad of an empty mesh is 0, 1, 5,
            // 6 and gives triangles 0 1 5 and 1 6 5.
            const std::uint32_t a = first + i * row + j, b = a + 1, c = a + row, d = c + 1;
            data.indices.insert(data.indices.end(), {a, b, c, b, d, c});
        }
    }
}

// Generated shapes list corners in whatever order is handy; this turns every
// triangle so its winding agrees with the vertex normals (outwards).
void OrientToNormals(MeshData& data) {
    for (size_t i = 0; i + 2 < data.indices.size(); i += 3) {
        auto& a = data.indices[i];
        auto& b = data.indices[i + 1];
        const auto c = data.indices[i + 2];
        const Vector3 face = glm::cross(data.positions[b] - data.positions[a], data.positions[c] - data.positions[a]);
        // Example: edges along +X and +Z give a face vector along -Y; with normals along +Y the
        // dot is negative and two corners are swapped. A triangle without area gives 0 and keeps
        // its order.
        if (glm::dot(face, data.normals[a] + data.normals[b] + data.normals[c]) < 0.0f) std::swap(a, b);
    }
}

// Returns rings + 1 points of a quarter circle, where cosine and sine serve both as the position
// and as the unit normal. With 2 rings the bottom cap has angles -90, -45 and 0 degrees, the top
// cap 0, 45 and 90. rings must be at least 1.
std::vector<ProfilePoint> HemisphereProfile(float radius, float center_y, int rings, bool top, float v0, float v1) {
    std::vector<ProfilePoint> profile;
    for (int i = 0; i <= rings; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(rings);
        // Bottom cap runs from the pole up to the equator; top cap from the equator up.
        const float angle = top ? t * kTwoPi / 4.0f : -kTwoPi / 4.0f + t * kTwoPi / 4.0f;
        const float c = std::cos(angle), s = std::sin(angle);
        profile.push_back({radius * c, center_y + radius * s, {c, s}, v0 + (v1 - v0) * t});
    }
    return profile;
}

std::shared_ptr<Mesh> Finish(MeshData data, const char* name) {
    OrientToNormals(data);
    return std::make_shared<Mesh>(std::move(data), name);
}

}  // namespace

std::shared_ptr<Mesh> MakeBox(const Vector3& size) {
    MeshData data;
    const Vector3 h = size * 0.5f;
    const Vector3 axes[3] = {kVectorRight, kVectorUp, kVectorForward};
    for (int axis = 0; axis < 3; ++axis) {
        for (float sign : {1.0f, -1.0f}) {
            const Vector3 normal = axes[axis] * sign;
            const Vector3 u = axes[(axis + 1) % 3];
            const Vector3 v = axes[(axis + 2) % 3];
            const auto first = static_cast<std::uint32_t>(data.positions.size());
            const Vector2 corners[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
            for (const auto& corner : corners) {
                // Each component of local is 1 or -1, so scaling by the half size lands on a box
                // corner. Every face has its own four vertices, which keeps the normals flat up to
                // the edges.
                const Vector3 local = normal + u * (corner.x * 2.0f - 1.0f) + v * (corner.y * 2.0f - 1.0f);
                data.positions.push_back(local * h);
                data.normals.push_back(normal);
                data.uvs.push_back(corner);
            }
            data.indices.insert(data.indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
        }
    }
    return Finish(std::move(data), "Box");
}

std::shared_ptr<Mesh> MakeSphere(float radius, int segments, int rings) {
    MeshData data;
    // An odd count gives the extra ring to the top: 5 becomes 2 and 3. rings must be at least 2,
    // or the bottom half divides by zero.
    auto profile = HemisphereProfile(radius, 0.0f, rings / 2, false, 0.0f, 0.5f);
    auto upper = HemisphereProfile(radius, 0.0f, rings - rings / 2, true, 0.5f, 1.0f);
    // The first upper point is the equator that the lower half already ends with, so it is
    // skipped.
    profile.insert(profile.end(), upper.begin() + 1, upper.end());
    AddLathe(data, profile, segments);
    return Finish(std::move(data), "Sphere");
}

std::shared_ptr<Mesh> MakeCapsule(float radius, float height, int segments, int cap_rings) {
    MeshData data;
    // height includes both caps. Radius 0.5 and height 2 give half_body 0.5, total 2 and v_body
    // 0.25, so the straight wall takes v from 0.25 to 0.75. A height below twice the radius clamps
    // half_body to 0 and leaves a sphere.
    const float half_body = std::max(0.0f, height * 0.5f - radius);
    const float total = 2.0f * (half_body + radius);
    const float v_body = total > 0.0f ? radius / total : 0.5f;
    auto profile = HemisphereProfile(radius, -half_body, cap_rings, false, 0.0f, v_body);
    auto upper = HemisphereProfile(radius, half_body, cap_rings, true, 1.0f - v_body, 1.0f);
    profile.insert(profile.end(), upper.begin(), upper.end());  // the equator rings join into the body
    AddLathe(data, profile, segments);
    return Finish(std::move(data), "Capsule");
}

std::shared_ptr<Mesh> MakeCylinder(float radius, float height, int segments) {
    MeshData data;
    const float h = height * 0.5f;
    // Wall and caps are separate bands, so the rim vertices are doubled and each copy keeps its
    // own normal; shared ones would shade the edge as if it were round.
    AddLathe(data, {{radius, -h, {1, 0}, 0.0f}, {radius, h, {1, 0}, 1.0f}}, segments);
    AddLathe(data, {{radius, h, {0, 1}, 0.0f}, {0.0f, h, {0, 1}, 1.0f}}, segments);
    AddLathe(data, {{0.0f, -h, {0, -1}, 0.0f}, {radius, -h, {0, -1}, 1.0f}}, segments);
    return Finish(std::move(data), "Cylinder");
}

std::shared_ptr<Mesh> MakePlane(float width, float depth, int subdivisions) {
    MeshData data;
    // Zero or negative subdivisions become one cell, which also keeps the divisions by n valid.
    const int n = std::max(1, subdivisions);
    for (int z = 0; z <= n; ++z) {
        for (int x = 0; x <= n; ++x) {
            const float u = static_cast<float>(x) / n, v = static_cast<float>(z) / n;
            data.positions.emplace_back((u - 0.5f) * width, 0.0f, (v - 0.5f) * depth);
            data.normals.push_back(kVectorUp);
            data.uvs.emplace_back(u, v);
        }
    }
    const auto row = static_cast<std::uint32_t>(n + 1);
    for (std::uint32_t z = 0; z < static_cast<std::uint32_t>(n); ++z) {
        for (std::uint32_t x = 0; x < static_cast<std::uint32_t>(n); ++x) {
            const std::uint32_t a = z * row + x, b = a + 1, c = a + row, d = c + 1;
            data.indices.insert(data.indices.end(), {a, b, c, b, d, c});
        }
    }
    return Finish(std::move(data), "Plane");
}

std::shared_ptr<Mesh> MakeQuad() {
    MeshData data;
    data.positions = {{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}};
    data.normals.assign(4, -kVectorForward);
    data.uvs = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    data.indices = {0, 1, 2, 0, 2, 3};
    return Finish(std::move(data), "Quad");
}

}  // namespace engine

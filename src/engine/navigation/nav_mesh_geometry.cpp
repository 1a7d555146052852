/*
 * Collects triangles into flat vertex and index arrays, and boxes additionally into a list of
 * solids. AddBox turns a box into 12 triangles and passes them through AddTriangles, which checks
 * a whole batch before it appends anything. Indices are shifted on the way in, so batches can each
 * count their vertices from zero.
 */
#include "engine/navigation/nav_mesh_geometry.h"

#include <array>
#include <cmath>
#include <limits>
#include <string>

#include "engine/core/log.h"

namespace engine {

namespace {

bool IsFinite(const Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace

bool NavMeshGeometry::AddTriangles(std::span<const Vector3> vertices,
                                   std::span<const std::uint32_t> indices) {
    if (indices.size() % 3 != 0) {
        Log::Error("NavMeshGeometry: index count " + std::to_string(indices.size()) +
                   " is not a multiple of 3");
        return false;
    }
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        if (!IsFinite(vertices[i])) {
            Log::Error("NavMeshGeometry: vertex " + std::to_string(i) + " is not finite");
            return false;
        }
    }
    for (std::size_t i = 0; i < indices.size(); ++i) {
        if (indices[i] >= vertices.size()) {
            Log::Error("NavMeshGeometry: index " + std::to_string(i) + " is " +
                       std::to_string(indices[i]) + " but there are only " +
                       std::to_string(vertices.size()) + " vertices");
            return false;
        }
    }
    // Vertices already stored, at three floats each. With 24 floats base is 8, so a batch's index
    // 2 is stored as 10. The limit below keeps shifted indices within int.
    const std::size_t base = vertices_.size() / 3;
    if (base + vertices.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        Log::Error("NavMeshGeometry: too many vertices");
        return false;
    }
    vertices_.reserve(vertices_.size() + vertices.size() * 3);
    for (const Vector3& v : vertices) {
        vertices_.insert(vertices_.end(), {v.x, v.y, v.z});
    }
    indices_.reserve(indices_.size() + indices.size());
    for (const std::uint32_t index : indices) {
        indices_.push_back(static_cast<int>(base + index));
    }
    return true;
}

bool NavMeshGeometry::AddBox(const Vector3& center, const Vector3& size, const Quaternion& rotation) {
    // The finite test is needed beside the sign tests, since NaN < 0 is false. Zero sizes pass and
    // give a flat box.
    if (!IsFinite(center) || !IsFinite(size) || size.x < 0.0f || size.y < 0.0f || size.z < 0.0f) {
        Log::Error("NavMeshGeometry: box size must be finite and not negative");
        return false;
    }
    const Quaternion turn = glm::normalize(rotation);
    const Vector3 half = size * 0.5f;
    // Corner i has +x when bit 0 is set, +y for bit 1, +z for bit 2.
    std::array<Vector3, 8> corners;
    for (int i = 0; i < 8; ++i) {
        // For size (2, 4, 6), corner 6 has bits 1 and 2 set and lies at (-1, 2, 3) before turning.
        const Vector3 local((i & 1) ? half.x : -half.x, (i & 2) ? half.y : -half.y,
                            (i & 4) ? half.z : -half.z);
        corners[i] = center + turn * local;
    }
    // Each face lists its corners so that cross(b - a, c - a) points out of the box.
    static constexpr std::uint32_t kFaces[6][4] = {
        {2, 6, 7, 3},  // top (+y)
        {0, 1, 5, 4},  // bottom (-y)
        {1, 3, 7, 5},  // +x
        {0, 4, 6, 2},  // -x
        {4, 5, 7, 6},  // +z
        {0, 2, 3, 1},  // -z
    };
    std::array<std::uint32_t, 36> indices;
    for (int f = 0; f < 6; ++f) {
        const auto& q = kFaces[f];
        // Splits the quad along its first and third corner and keeps the winding: the top face
        // gives 2, 6, 7 and 2, 7, 3.
        const std::uint32_t face[6] = {q[0], q[1], q[2], q[0], q[2], q[3]};
        for (int k = 0; k < 6; ++k) indices[f * 6 + k] = face[k];
    }
    // A rotation that is not finite is caught here through the corners it produces. The solid is
    // recorded only afterwards, so no box is listed without its triangles.
    if (!AddTriangles(corners, indices)) return false;
    solid_boxes_.push_back(NavSolidBox{center, half, turn});
    return true;
}

// The solids must go together with the triangles, or the next build would clear space for boxes
// that are gone.
void NavMeshGeometry::Clear() {
    vertices_.clear();
    indices_.clear();
    solid_boxes_.clear();
}

}  // namespace engine

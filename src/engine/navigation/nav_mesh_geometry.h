#pragma once
// World-space triangle soup of the scene's static geometry, the input of the
// navmesh build. A triangle (a, b, c) faces along cross(b - a, c - a); only
// triangles facing up within the slope limit become walkable, the rest block.
#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/math.h"

namespace engine {

// A box known to be solid. Triangles alone describe only surfaces, so the floor
// inside a hollow box would look walkable; the build clears it.
struct NavSolidBox {
    Vector3 center{0.0f};
    Vector3 half_extents{0.0f};
    Quaternion rotation = kIdentityRotation;
};

class NavMeshGeometry {
public:
    // Appends the triangles. The whole batch is rejected (and logged) when an
    // index is out of range, the index count is not a multiple of three or a
    // vertex is not finite; the geometry is then unchanged.
    bool AddTriangles(std::span<const Vector3> vertices, std::span<const std::uint32_t> indices);

    // A solid box of full extents `size` centred on `center` and turned by
    // `rotation`, e.g. a box collider. Rejected when a size component is
    // negative or not finite.
    bool AddBox(const Vector3& center, const Vector3& size,
                const Quaternion& rotation = kIdentityRotation);

    void Clear();
    bool Empty() const { return indices_.empty(); }
    int TriangleCount() const { return static_cast<int>(indices_.size() / 3); }

    // Flat x, y, z floats and triangle indices, the layout Recast reads.
    const std::vector<float>& Vertices() const { return vertices_; }
    const std::vector<int>& Indices() const { return indices_; }
    const std::vector<NavSolidBox>& SolidBoxes() const { return solid_boxes_; }

private:
    std::vector<float> vertices_;
    std::vector<int> indices_;
    std::vector<NavSolidBox> solid_boxes_;
};

}  // namespace engine

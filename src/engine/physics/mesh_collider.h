#pragma once
// A triangle mesh collider, static or kinematic (never simulated). `mesh` is a
// built-in shape ("Box", "Plane" 10 x 10 m facing +Y, "Quad" 1 x 1 m facing
// -Z) or a mesh asset name, looked up through the source the app installs
// with SetMeshSource (the physics module does not read mesh files itself).
// SetMesh gives triangles from code instead.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/describer_fwd.h"
#include "engine/physics/collider.h"

namespace engine {

struct MeshTriangles {
    std::vector<Vector3> vertices;
    std::vector<uint32_t> indices;  // three per triangle
};

class MeshCollider final : public Collider {
    KESTRO_COMPONENT(MeshCollider, Collider)

public:
    std::string mesh;
    bool convex = false;  // read from content; the mesh is always used as triangles

    // Finds a named mesh asset; false when there is none of that name.
    using MeshSource = std::function<bool(std::string_view name, MeshTriangles& out)>;
    static void SetMeshSource(MeshSource source);

    // Triangles in local space; they take the place of `mesh` until cleared.
    void SetMesh(MeshTriangles triangles);
    void ClearMesh();

    // The triangles in use, in local space; empty when `mesh` names nothing.
    const MeshTriangles& Triangles() const;

    ColliderShape BuildShape() const override;
    Vector3 LocalCenter() const override { return Vector3(0.0f); }

protected:
    uint64_t ShapeKey() const override;

private:
    MeshTriangles own_;
    bool has_own_ = false;
    uint64_t own_version_ = 0;
    mutable MeshTriangles found_;
    mutable std::string found_name_;
    mutable bool looked_up_ = false;
};

// The built-in shape of that name, centred on the origin; false for other names.
bool PrimitiveTriangles(std::string_view name, MeshTriangles& out);

}  // namespace engine

/*
 * Supplies triangle meshes to the physics world from one of three places: triangles set in code, a
 * built-in shape, or the mesh source installed by the app, tried in that order. Named meshes are
 * looked up on first use and cached per collider, and BuildShape scales a copy of the vertices.
 */
#include "engine/physics/mesh_collider.h"

#include "engine/core/describer.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"

namespace engine {
namespace {

// One source shared by all mesh colliders, created on first use.
MeshCollider::MeshSource& Source() {
    static MeshCollider::MeshSource source;
    return source;
}

void AddQuad(MeshTriangles& out, const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d) {
    // Indices start after the vertices already present: a second quad has base 4 and adds 4,5,6
    // and 4,6,7. Corners must run around the edge, and their order decides which way the quad
    // faces.
    const auto base = static_cast<uint32_t>(out.vertices.size());
    out.vertices.insert(out.vertices.end(), {a, b, c, d});
    out.indices.insert(out.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

}  // namespace

KESTRO_REGISTER(MeshCollider)

void MeshCollider::Describe(Describer<MeshCollider>& d) {
    d.Field("mesh", &MeshCollider::mesh).Field("convex", &MeshCollider::convex);
}

bool PrimitiveTriangles(std::string_view name, MeshTriangles& out) {
    out = {};
    if (name == "Plane") {
        AddQuad(out, {-5, 0, -5}, {-5, 0, 5}, {5, 0, 5}, {5, 0, -5});
    } else if (name == "Quad") {
        AddQuad(out, {-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0});
    } else if (name == "Box" || name == "Cube") {
        const float h = 0.5f;
        AddQuad(out, {-h, h, -h}, {-h, h, h}, {h, h, h}, {h, h, -h});      // top
        AddQuad(out, {-h, -h, -h}, {h, -h, -h}, {h, -h, h}, {-h, -h, h});  // bottom
        AddQuad(out, {-h, -h, h}, {h, -h, h}, {h, h, h}, {-h, h, h});      // front
        AddQuad(out, {-h, -h, -h}, {-h, h, -h}, {h, h, -h}, {h, -h, -h});  // back
        AddQuad(out, {h, -h, -h}, {h, h, -h}, {h, h, h}, {h, -h, h});      // right
        AddQuad(out, {-h, -h, -h}, {-h, -h, h}, {-h, h, h}, {-h, h, -h});  // left
    } else {
        return false;
    }
    return true;
}

void MeshCollider::SetMeshSource(MeshSource source) { Source() = std::move(source); }

void MeshCollider::SetMesh(MeshTriangles triangles) {
    own_ = std::move(triangles);
    has_own_ = true;
    // The new version changes ShapeKey, even when one set of triangles replaces another.
    ++own_version_;
}

void MeshCollider::ClearMesh() {
    own_ = {};
    has_own_ = false;
    ++own_version_;
}

const MeshTriangles& MeshCollider::Triangles() const {
    if (has_own_) return own_;
    if (!looked_up_ || found_name_ != mesh) {
        // The name is recorded before the lookup, so a failure is cached too and logs one error
        // rather than one per call.
        looked_up_ = true;
        found_name_ = mesh;
        // Built-in names win over assets of the same name. The source is tested first because
        // calling an empty std::function throws.
        const bool found = PrimitiveTriangles(mesh, found_) || (Source() && Source()(mesh, found_));
        if (!found) {
            found_ = {};
            Log::Error("Physics: MeshCollider on '" + Name() + "': no mesh named '" + mesh + "'");
        }
    }
    return found_;
}

ColliderShape MeshCollider::BuildShape() const {
    const MeshTriangles& triangles = Triangles();
    const Vector3 scale = GetTransform().LossyScale();
    std::vector<Vector3> vertices;
    vertices.reserve(triangles.vertices.size());
    // The signed scale is used, so a negative axis mirrors the mesh.
    for (const Vector3& vertex : triangles.vertices) vertices.push_back(vertex * scale);
    return ColliderShape::Mesh(std::move(vertices), triangles.indices);
}

uint64_t MeshCollider::ShapeKey() const {
    const Vector3 scale = GetTransform().LossyScale();
    return HashShapeValues({static_cast<float>(own_version_), has_own_ ? 1.0f : 0.0f, scale.x, scale.y, scale.z}) ^
           std::hash<std::string>()(mesh);
}

}  // namespace engine

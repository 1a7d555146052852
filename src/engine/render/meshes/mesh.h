#pragma once
// Triangle meshes: CPU data plus a GPU copy made the first time it is drawn.
// Front faces wind so that cross(b - a, c - a) points out of the surface.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace engine {

struct MeshData {
    std::vector<Vector3> positions;
    std::vector<Vector3> normals;  // empty: computed from the faces
    std::vector<Vector2> uvs;      // empty: all zero; v = 0 is the bottom of a picture
    std::vector<std::uint32_t> indices;
};

struct Bounds {
    Vector3 center{0.0f};
    Vector3 extents{0.0f};  // half sizes
};

class Mesh {
public:
    // Throws RenderError when the arrays do not match or an index is out of range.
    explicit Mesh(MeshData data, std::string name = {});
    ~Mesh();
    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;

    const MeshData& Data() const { return data_; }
    const std::string& Name() const { return name_; }
    const Bounds& LocalBounds() const { return bounds_; }

    // A copy for one object (e.g. to give it its own texture coordinates).
    std::shared_ptr<Mesh> Copy() const;
    // Throws RenderError unless there is one coordinate per vertex.
    void SetUvs(std::vector<Vector2> uvs);

    // Draws with whatever program is bound; uploads first when needed.
    void Draw() const;

private:
    void Upload() const;
    void Release() const;

    MeshData data_;
    std::string name_;
    Bounds bounds_;
    mutable std::uint32_t vertex_array_ = 0;
    mutable std::uint32_t vertex_buffer_ = 0;
    mutable std::uint32_t index_buffer_ = 0;
    mutable std::uint64_t context_id_ = 0;
    mutable bool dirty_ = true;
};

// Generated shapes, centred on the origin, with normals and texture coordinates.
std::shared_ptr<Mesh> MakeBox(const Vector3& size = Vector3(1.0f));
std::shared_ptr<Mesh> MakeSphere(float radius = 0.5f, int segments = 24, int rings = 16);
// Along Y; `height` is the full height including both caps.
std::shared_ptr<Mesh> MakeCapsule(float radius = 0.5f, float height = 2.0f, int segments = 24, int cap_rings = 8);
std::shared_ptr<Mesh> MakeCylinder(float radius = 0.5f, float height = 2.0f, int segments = 24);
// In the XZ plane facing +Y.
std::shared_ptr<Mesh> MakePlane(float width = 10.0f, float depth = 10.0f, int subdivisions = 10);
// Two triangles facing -Z (towards a camera looking along +Z), 1x1.
std::shared_ptr<Mesh> MakeQuad();

}  // namespace engine

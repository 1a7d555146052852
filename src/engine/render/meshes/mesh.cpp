/*
 * Checks and completes mesh data on construction, then mirrors it to OpenGL buffers on demand. The
 * constructor fills in missing normals and texture coordinates, so Upload can index the three
 * arrays side by side. SetUvs only marks the data dirty; Draw uploads when that flag is set or the
 * context that held the buffers is gone. The GPU handles are mutable so that a const Mesh can be
 * drawn, and drawing needs a current OpenGL context.
 */
#include "engine/render/meshes/mesh.h"

#include "engine/render/render_error.h"
#include "engine/render/window/gl_functions.h"

namespace engine {
namespace {

// Adds each face's cross product to its three corners without normalising it first. Its length is
// twice the triangle's area, so bigger faces weigh more: edges (1,0,0) and (0,1,0) add (0,0,1),
// edges twice as long add (0,0,4). Positions shared by several faces get a smoothed normal.
void ComputeNormals(MeshData& data) {
    data.normals.assign(data.positions.size(), Vector3(0.0f));
    for (size_t i = 0; i + 2 < data.indices.size(); i += 3) {
        const auto a = data.indices[i], b = data.indices[i + 1], c = data.indices[i + 2];
        const Vector3 face = glm::cross(data.positions[b] - data.positions[a], data.positions[c] - data.positions[a]);
        data.normals[a] += face;
        data.normals[b] += face;
        data.normals[c] += face;
    }
    // A position with no face, or whose faces cancel out, has a zero sum, and normalising that
    // would divide by zero.
    for (auto& n : data.normals) n = glm::length(n) > 0.0f ? glm::normalize(n) : kVectorUp;
}

void Validate(const MeshData& data, const std::string& name) {
    const std::string label = "Mesh '" + name + "': ";
    if (data.indices.size() % 3 != 0) {
        throw RenderError(label + std::to_string(data.indices.size()) + " indices do not make whole triangles");
    }
    if (!data.normals.empty() && data.normals.size() != data.positions.size()) {
        throw RenderError(label + std::to_string(data.normals.size()) + " normals for " +
                          std::to_string(data.positions.size()) + " positions");
    }
    if (!data.uvs.empty() && data.uvs.size() != data.positions.size()) {
        throw RenderError(label + std::to_string(data.uvs.size()) + " texture coordinates for " +
                          std::to_string(data.positions.size()) + " positions");
    }
    for (auto index : data.indices) {
        if (index >= data.positions.size()) {
            throw RenderError(label + "index " + std::to_string(index) + " is out of range (" +
                              std::to_string(data.positions.size()) + " positions)");
        }
    }
}

Bounds ComputeBounds(const std::vector<Vector3>& positions) {
    if (positions.empty()) return {};
    Vector3 low = positions.front(), high = positions.front();
    for (const auto& p : positions) {
        low = glm::min(low, p);
        high = glm::max(high, p);
    }
    // A low of -1 and a high of 3 on one axis give centre 1 and half size 2.
    return {(low + high) * 0.5f, (high - low) * 0.5f};
}

}  // namespace

Mesh::Mesh(MeshData data, std::string name) : data_(std::move(data)), name_(std::move(name)) {
    // Must come first: ComputeNormals indexes positions with no range check of its own.
    Validate(data_, name_);
    if (data_.normals.empty()) ComputeNormals(data_);
    if (data_.uvs.empty()) data_.uvs.assign(data_.positions.size(), Vector2(0.0f));
    bounds_ = ComputeBounds(data_.positions);
}

Mesh::~Mesh() { Release(); }

std::shared_ptr<Mesh> Mesh::Copy() const { return std::make_shared<Mesh>(data_, name_); }

void Mesh::SetUvs(std::vector<Vector2> uvs) {
    if (uvs.size() != data_.positions.size()) {
        throw RenderError("Mesh '" + name_ + "': " + std::to_string(uvs.size()) + " texture coordinates for " +
                          std::to_string(data_.positions.size()) + " vertices");
    }
    data_.uvs = std::move(uvs);
    dirty_ = true;
}

void Mesh::Release() const {
    // Handles from a dead context are forgotten, not deleted, as the same numbers may name other
    // objects in a newer context.
    if (vertex_array_ != 0 && gl::ContextAlive(context_id_)) {
        gl::DeleteVertexArrays(1, &vertex_array_);
        gl::DeleteBuffers(1, &vertex_buffer_);
        gl::DeleteBuffers(1, &index_buffer_);
    }
    vertex_array_ = vertex_buffer_ = index_buffer_ = 0;
}

void Mesh::Upload() const {
    // New handles are made only for a first upload or a new context; after SetUvs the existing
    // ones are refilled.
    if (vertex_array_ == 0 || !gl::ContextAlive(context_id_)) {
        Release();
        gl::GenVertexArrays(1, &vertex_array_);
        gl::GenBuffers(1, &vertex_buffer_);
        gl::GenBuffers(1, &index_buffer_);
        context_id_ = gl::ContextId();
    }
    // Interleaved position, normal, uv.
    std::vector<float> vertices;
    vertices.reserve(data_.positions.size() * 8);
    for (size_t i = 0; i < data_.positions.size(); ++i) {
        const Vector3& p = data_.positions[i];
        const Vector3& n = data_.normals[i];
        const Vector2& t = data_.uvs[i];
        vertices.insert(vertices.end(), {p.x, p.y, p.z, n.x, n.y, n.z, t.x, t.y});
    }
    // Bound before the index buffer and attributes because the vertex array records both, which
    // lets Draw bind it alone.
    gl::BindVertexArray(vertex_array_);
    gl::BindBuffer(GL_ARRAY_BUFFER, vertex_buffer_);
    gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)), vertices.data(),
                   GL_STATIC_DRAW);
    gl::BindBuffer(GL_ELEMENT_ARRAY_BUFFER, index_buffer_);
    gl::BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data_.indices.size() * sizeof(std::uint32_t)),
                   data_.indices.data(), GL_STATIC_DRAW);
    // Eight floats per vertex make 32 bytes, with the normal at byte 12 and the texture coordinate
    // at byte 24.
    const GLsizei stride = 8 * sizeof(float);
    gl::EnableVertexAttribArray(0);
    gl::VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    gl::EnableVertexAttribArray(1);
    gl::VertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
    gl::EnableVertexAttribArray(2);
    gl::VertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(6 * sizeof(float)));
    dirty_ = false;
}

void Mesh::Draw() const {
    // Either branch leaves the vertex array bound for the draw call.
    if (dirty_ || !gl::ContextAlive(context_id_)) {
        Upload();
    } else {
        gl::BindVertexArray(vertex_array_);
    }
    gl::DrawElements(GL_TRIANGLES, static_cast<GLsizei>(data_.indices.size()), GL_UNSIGNED_INT, nullptr);
}

}  // namespace engine

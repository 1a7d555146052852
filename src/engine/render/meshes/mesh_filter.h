#pragma once
// Which mesh an object shows: a built-in shape by name ("Box", "Sphere",
// "Capsule", "Cylinder", "Plane", "Quad") or a mesh asset (an ".obj" file) by
// name, or a mesh set in code (such as a copy with its own texture coordinates).
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/describer_fwd.h"
#include "engine/render/meshes/mesh.h"

namespace engine {

class MeshFilter final : public Component {
    KESTRO_COMPONENT(MeshFilter, Component)

public:
    std::string mesh;

    // The mesh set in code, else the named one; null when the name finds nothing
    // (said once in the log for each name).
    std::shared_ptr<Mesh> SharedMesh();
    // Takes the place of the named mesh; null goes back to the name.
    void SetMesh(std::shared_ptr<Mesh> set_mesh) { set_mesh_ = std::move(set_mesh); }

private:
    std::shared_ptr<Mesh> set_mesh_;
    std::shared_ptr<Mesh> found_;
    std::string found_name_;
    bool looked_up_ = false;
};

// The shared built-in shape of that name; null for other names.
std::shared_ptr<Mesh> PrimitiveMesh(std::string_view name);

}  // namespace engine

/*
 * Resolves a mesh name and remembers the result. SharedMesh tries the mesh set in code, then the
 * remembered result, then the built-in shapes, then the asset registry, so a built-in name hides
 * an asset of the same name. Built-in shapes are made on first request and shared between callers,
 * so changing one changes it for all of them.
 */
#include "engine/render/meshes/mesh_filter.h"

#include <map>

#include "engine/core/asset_registry.h"
#include "engine/core/describer.h"
#include "engine/core/scene_data_report.h"
#include "engine/render/render_assets.h"

namespace engine {

KESTRO_REGISTER(MeshFilter)

void MeshFilter::Describe(Describer<MeshFilter>& d) { d.Field("mesh", &MeshFilter::mesh); }

std::shared_ptr<Mesh> PrimitiveMesh(std::string_view name) {
    static std::map<std::string, std::shared_ptr<Mesh>, std::less<>> made;
    if (auto it = made.find(name); it != made.end()) return it->second;
    std::shared_ptr<Mesh> shape;
    if (name == "Box") shape = MakeBox();
    else if (name == "Sphere") shape = MakeSphere();
    else if (name == "Capsule") shape = MakeCapsule();
    else if (name == "Cylinder") shape = MakeCylinder();
    else if (name == "Plane") shape = MakePlane();
    else if (name == "Quad") shape = MakeQuad();
    else return nullptr;
    made.emplace(std::string(name), shape);
    return shape;
}

std::shared_ptr<Mesh> MeshFilter::SharedMesh() {
    if (set_mesh_) return set_mesh_;
    // Failures are remembered too, so a missing mesh is neither looked up nor reported again until
    // the name changes.
    if (looked_up_ && found_name_ == mesh) return found_;
    looked_up_ = true;
    found_name_ = mesh;
    found_ = PrimitiveMesh(mesh);
    // An empty name means no mesh and is not reported.
    if (found_ || mesh.empty()) return found_;
    try {
        if (auto asset = AssetRegistry::Instance().Get<MeshAsset>(mesh)) {
            found_ = asset->mesh;
        } else {
            ReportSceneData(*this, "no mesh named '" + mesh + "'", LogLevel::Error);
        }
    } catch (const std::exception& error) {
        ReportSceneData(*this, "mesh '" + mesh + "': " + error.what(), LogLevel::Error);
    }
    return found_;
}

}  // namespace engine

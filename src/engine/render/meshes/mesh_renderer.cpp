/*
 * Chooses between a renderer's own material copies and the shared or inline ones. Materials makes
 * the copies and records the shared list they came from. DrawnMaterials uses them only while that
 * record still equals the list, makes no copies itself, and returns pointers that own nothing.
 */
#include "engine/render/meshes/mesh_renderer.h"

#include "engine/core/describer.h"
#include "engine/render/render_registry.h"

namespace engine {

KESTRO_REGISTER(MeshRenderer)

void MeshRenderer::Describe(Describer<MeshRenderer>& d) {
    d.Field("materials", &MeshRenderer::shared_materials)
        .Field("color", &MeshRenderer::color)
        .Field("shader", &MeshRenderer::shader);
}

// Two empty lists are equal, so a copy of the inline material stays current and later changes to
// color or shader no longer show.
bool MeshRenderer::InstancesCurrent() const { return !instances_.empty() && instances_source_ == shared_materials; }

const SurfaceMaterial& MeshRenderer::InlineMaterial() {
    inline_material_.SetShader(shader);
    inline_material_.SetMainColor(color);
    return inline_material_;
}

std::vector<std::shared_ptr<SurfaceMaterial>>& MeshRenderer::Materials() {
    if (InstancesCurrent()) return instances_;
    instances_.clear();
    instances_source_ = shared_materials;
    // Empty entries leave no gap: a list of A, empty, B gives two copies, with B at index 1.
    for (const auto& shared : shared_materials)
        if (shared) instances_.push_back(shared->MakeInstance());
    // Also covers a list whose entries are all empty, so GetMaterial can rely on front().
    if (instances_.empty()) {
        instances_.push_back(InlineMaterial().MakeInstance());
    }
    return instances_;
}

std::vector<const Material*> MeshRenderer::DrawnMaterials() {
    std::vector<const Material*> drawn;
    if (InstancesCurrent()) {
        for (const auto& instance : instances_) drawn.push_back(&instance->ForDrawing());
        return drawn;
    }
    for (const auto& shared : shared_materials)
        if (shared) drawn.push_back(&shared->ForDrawing());
    if (drawn.empty()) {
        drawn.push_back(&InlineMaterial().ForDrawing());
    }
    return drawn;
}

void MeshRenderer::OnEnable() { RenderRegistry::Join(*this); }
void MeshRenderer::OnDisable() { RenderRegistry::Leave(*this); }

}  // namespace engine

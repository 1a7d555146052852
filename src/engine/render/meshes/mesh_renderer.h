#pragma once
// Draws the object's MeshFilter mesh once per material. Materials come from
// assets ("materials", shared by every user) or, with none given, from an
// inline colour and shader. Materials() gives this renderer its own copies to
// change; from then on those are drawn (until the shared list is replaced).
#include <memory>
#include <vector>

#include "engine/core/asset.h"
#include "engine/core/component.h"
#include "engine/core/describer_fwd.h"
#include "engine/render/meshes/surface_material.h"

namespace engine {

class MeshRenderer final : public Component {
    KESTRO_COMPONENT(MeshRenderer, Component)

public:
    std::vector<AssetRef<SurfaceMaterial>> shared_materials;
    Color color{1.0f};                 // the inline material, used while no material is given
    ShaderKind shader = ShaderKind::Lit;

    // This renderer's own materials, copied from the shared ones (or the inline one) on first use.
    std::vector<std::shared_ptr<SurfaceMaterial>>& Materials();
    // The first of Materials().
    SurfaceMaterial& GetMaterial() { return *Materials().front(); }

    // What is drawn, in order; empty shared entries are skipped.
    std::vector<const Material*> DrawnMaterials();

    void OnEnable() override;
    void OnDisable() override;

private:
    bool InstancesCurrent() const;
    const SurfaceMaterial& InlineMaterial();

    std::vector<std::shared_ptr<SurfaceMaterial>> instances_;
    std::vector<AssetRef<SurfaceMaterial>> instances_source_;
    SurfaceMaterial inline_material_;
};

}  // namespace engine

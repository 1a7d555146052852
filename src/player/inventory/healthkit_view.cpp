#include "player/inventory/healthkit_view.h"

#include "engine/core/describer.h"
#include "engine/core/transform.h"

namespace kestro {

KESTRO_REGISTER(HealthkitView)

void HealthkitView::Describe(engine::Describer<HealthkitView>& d) { d.Field("kits", &HealthkitView::kits); }

int HealthkitView::number_in_inventory_system() const {
    const engine::Transform* parent = GetTransform().Parent();
    return parent != nullptr ? parent->SiblingIndex() : 0;
}

}  // namespace kestro

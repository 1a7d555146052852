#include "player/inventory/drink_view.h"

#include "engine/core/describer.h"
#include "engine/core/transform.h"

namespace kestro {

KESTRO_REGISTER(DrinkView)

void DrinkView::Describe(engine::Describer<DrinkView>& d) { d.Field("bottles", &DrinkView::bottles); }

int DrinkView::number_in_inventory_system() const {
    const engine::Transform* parent = GetTransform().Parent();
    return parent != nullptr ? parent->SiblingIndex() : 0;
}

}  // namespace kestro

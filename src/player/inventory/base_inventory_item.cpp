#include "player/inventory/base_inventory_item.h"

#include "engine/core/describer.h"
#include "engine/core/scene_object.h"

namespace kestro {

KESTRO_REGISTER(BaseInventoryItem)

void BaseInventoryItem::Describe(engine::Describer<BaseInventoryItem>&) {}

int BaseInventoryItem::number_in_inventory_system() const { return GetTransform().SiblingIndex(); }

bool BaseInventoryItem::is_available() const { return Object().ActiveInHierarchy(); }

}  // namespace kestro

#include "player/inventory/inventory_manager.h"

#include "engine/core/describer.h"

namespace kestro {

KESTRO_REGISTER(InventoryManager)

void InventoryManager::Describe(engine::Describer<InventoryManager>& d) {
    d.Field("pickupSystem", &InventoryManager::pickupSystem);
}

}  // namespace kestro

#pragma once
// A water-bottle slot of the inventory page.
#include <vector>

#include "player/inventory/base_inventory_item.h"
#include "player/inventory/kestro_pickup_model.h"

namespace kestro {

class DrinkView : public BaseInventoryItem {
    KESTRO_COMPONENT(DrinkView, BaseInventoryItem)

public:
    std::vector<DrinkPickupModel> bottles;

    // Drink views sit one level down in their slot: the slot is the parent's position.
    int number_in_inventory_system() const override;
};

}  // namespace kestro

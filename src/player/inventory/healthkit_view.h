#pragma once
// A health-kit slot of the inventory page.
#include <vector>

#include "player/inventory/base_inventory_item.h"
#include "player/inventory/kestro_pickup_model.h"

namespace kestro {

class HealthkitView : public BaseInventoryItem {
    KESTRO_COMPONENT(HealthkitView, BaseInventoryItem)

public:
    std::vector<HealthkitModel> kits;

    // Like drinks, the slot is the parent's position.
    int number_in_inventory_system() const override;
};

}  // namespace kestro

#pragma once
// A weapon slot of the inventory page: the pickups taken into it and its ammunition.
#include <vector>

#include "player/inventory/base_inventory_item.h"
#include "player/inventory/kestro_pickup_model.h"

namespace kestro {

class WeaponView : public BaseInventoryItem {
    KESTRO_COMPONENT(WeaponView, BaseInventoryItem)

public:
    std::vector<WeaponPickupModel> pickups;
    int _ammo = 0;
    bool _is_among_carried = false;
    bool is_equipped = false;

    int ammo() const { return _ammo; }
    bool is_among_the_two_carried() const { return _is_among_carried; }
};

}  // namespace kestro

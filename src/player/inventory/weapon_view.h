#pragma once
// A weapon slot of the inventory page: the pickups taken into it, its ammunition
// count and whether it is one of the two weapons carried on the HUD.
#include <vector>

#include "engine/core/asset.h"
#include "player/inventory/base_inventory_item.h"
#include "player/inventory/kestro_pickup_model.h"

namespace kestro {

class WeaponView : public BaseInventoryItem {
    KESTRO_COMPONENT(WeaponView, BaseInventoryItem)

public:
    std::vector<WeaponPickupModel> pickups;
    engine::AssetRef<engine::Asset> ammo_icon;
    engine::Ref<engine::Text> ammo_txt;
    int _ammo = 0;
    bool _is_among_carried = false;
    bool is_equipped = false;

    int ammo() const { return _ammo; }
    void set_ammo(int value);
    bool is_among_the_two_carried() const { return _is_among_carried; }
    // True asks the inventory page, which may refuse; false is stored as it is.
    void set_is_among_the_two_carried(bool carried);

    void AddWeapon(const WeaponPickupModel& pm);
    // Carried, then drawn: the slot number plus one is the weapon number.
    void OnTap() override;
    // Not an ordering (x with itself gives -1): never hand it to a sort.
    virtual int Compare(const WeaponView& x, const WeaponView& y) const;
};

}  // namespace kestro

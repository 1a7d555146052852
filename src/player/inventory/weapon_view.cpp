/*
 * Holds the state of one weapon slot and passes the player's tap on to the weapons. A tap first
 * asks the inventory page for one of the two carried places, then finds the player through the
 * game manager and selects the weapon that belongs to the slot.
 */
#include "player/inventory/weapon_view.h"

#include "engine/core/describer.h"
#include "engine/ui/text.h"
#include "game_flow/game_manager.h"
#include "player/fps_player.h"
#include "player/inventory/inventory_manager.h"
#include "player/weapons/player_weapons.h"

namespace kestro {

KESTRO_REGISTER(WeaponView)

void WeaponView::Describe(engine::Describer<WeaponView>& d) {
    d.Field("pickups", &WeaponView::pickups)
        .Field("ammo_icon", &WeaponView::ammo_icon)
        .Field("ammo_txt", &WeaponView::ammo_txt)
        .Field("_ammo", &WeaponView::_ammo)
        .Field("_is_among_carried", &WeaponView::_is_among_carried)
        .Field("is_equipped", &WeaponView::is_equipped);
}

void WeaponView::set_ammo(int value) {
    // Stored as well as shown, because ammo() answers from this field and not from the label.
    _ammo = value;
    ShowCount(ammo_txt, value);
}

void WeaponView::set_is_among_the_two_carried(bool carried) {
    if (!carried) {
        _is_among_carried = false;
        return;
    }
    GameManager* hub = GameManager::instance();
    InventoryManager* page = hub != nullptr ? hub->inventoryManager.Get() : nullptr;
    // The result overwrites the old state, so without a game manager or page a request for a
    // carried place leaves the slot not carried.
    _is_among_carried = page != nullptr && page->Can_add_weapon_as_the_two_primary(this);
}

void WeaponView::AddWeapon(const WeaponPickupModel& pm) { AddOncePerHash(pickups, pm); }

void WeaponView::OnTap() {
    // The selection below doesn't depend on whether the page granted the place.
    set_is_among_the_two_carried(true);
    GameManager* hub = GameManager::instance();
    FPSPlayer* player = hub != nullptr ? hub->RFPSPlayer() : nullptr;
    if (player == nullptr) return;
    // Slot 2 selects weapon 3, the reverse of the step from weapon number to slot in WeaponPickup.
    if (PlayerWeapons* weapons = player->PlayerWeaponsComponent.Get())
        weapons->SelectWeapon(number_in_inventory_system() + 1, false, false);
}

int WeaponView::Compare(const WeaponView& x, const WeaponView& y) const {
    return x.number_in_inventory_system() <= y.number_in_inventory_system() ? -1 : 0;
}

}  // namespace kestro

/*
 * Walks from the game manager to objects owned elsewhere, giving null or an empty reference as
 * soon as a link is missing, so callers test one result instead of the whole chain.
 */
#include "player/inventory/hub_inventory.h"

#include "game_flow/game_manager.h"
#include "player/fps_player.h"
#include "player/inventory/inventory_manager.h"
#include "player/weapons/player_weapons.h"
#include "player/weapons/weapon_behavior.h"

namespace kestro {

PickupSystem* HubPickupSystem() {
    GameManager* hub = GameManager::instance();
    InventoryManager* page = hub != nullptr ? hub->inventoryManager.Get() : nullptr;
    return page != nullptr ? page->pickupSystem.Get() : nullptr;
}

PlayerWeapons* HubPlayerWeapons() {
    GameManager* hub = GameManager::instance();
    FPSPlayer* player = hub != nullptr ? hub->RFPSPlayer() : nullptr;
    return player != nullptr ? player->PlayerWeaponsComponent.Get() : nullptr;
}

engine::Ref<WeaponBehavior> HubWeaponAt(int number) {
    PlayerWeapons* weapons = HubPlayerWeapons();
    // Numbers index weaponBehaviors directly, so 0 is accepted here, while the inventory page asks
    // for view index plus one.
    if (weapons == nullptr || number < 0 || number >= static_cast<int>(weapons->weaponBehaviors.size())) return {};
    return weapons->weaponBehaviors[static_cast<size_t>(number)];
}

}  // namespace kestro

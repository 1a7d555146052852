/*
 * Calls StaticType on the inventory's component classes from one function, so the player's
 * registration needs a single call to cover them. The results are discarded; the calls are made
 * for their effect alone.
 */
#include "player/inventory/inventory_registration.h"

#include "player/inventory/ammo_pickup.h"
#include "player/inventory/base_inventory_item.h"
#include "player/inventory/base_observer_carried_weapon.h"
#include "player/inventory/drink_pickup.h"
#include "player/inventory/drink_view.h"
#include "player/inventory/health_pickup.h"
#include "player/inventory/healthkit_view.h"
#include "player/inventory/inventory_manager.h"
#include "player/inventory/kestro_pickup.h"
#include "player/inventory/pickup_system.h"
#include "player/inventory/puzzle_item.h"
#include "player/inventory/puzzle_pickup.h"
#include "player/inventory/puzzle_slot_items.h"
#include "player/inventory/puzzle_view.h"
#include "player/inventory/scrap_item.h"
#include "player/inventory/supply_balancers.h"
#include "player/inventory/weapon_pickup.h"
#include "player/inventory/weapon_view.h"
#include "player/inventory/wood_pickup.h"

namespace kestro {

// A new inventory component needs its header included above and its own line here, besides
// KESTRO_REGISTER in its source file as HealthkitView has it. The lines are sorted by name, not by
// inheritance: HealthPickup comes before its base KestroPickup, so a new entry can go where its
// name falls.
void RegisterInventoryTypes() {
    AmmoPickup::StaticType();
    AmmoSystem::StaticType();
    AmmoView::StaticType();
    BaseInventoryItem::StaticType();
    BaseMultiPuzzleItem::StaticType();
    BaseObserverCarriedWeapon::StaticType();
    BaseSinglePuzzleItem::StaticType();
    DrinkPickup::StaticType();
    DrinkView::StaticType();
    HealthPickup::StaticType();
    HealthSystemBalance::StaticType();
    HealthkitView::StaticType();
    InventoryManager::StaticType();
    KestroPickup::StaticType();
    PickupSystem::StaticType();
    PuzzleItem::StaticType();
    PuzzlePickup::StaticType();
    PuzzleView::StaticType();
    ScrapItem::StaticType();
    WaterBalance::StaticType();
    WeaponPickup::StaticType();
    WeaponView::StaticType();
    WoodPickup::StaticType();
}

}  // namespace kestro

/*
 * Turns a weapon lying in the level into one the player owns. OnStart finds the player's weapons
 * and the weapon object with this weaponNumber, and the trigger handlers offer and withdraw the
 * button. PickUpItemEvent then grants the weapon with its ammunition, selects it and records the
 * pickup in the inventory. DestroyWeapon is a separate way out: a timed removal that grants
 * nothing.
 */
#include "player/inventory/weapon_pickup.h"

#include "engine/core/describer.h"
#include "game_flow/ui/item_pickup_event.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "player/inventory/ammo_pickup.h"
#include "player/inventory/drink_pickup.h"
#include "player/inventory/hub_inventory.h"
#include "player/inventory/pickup_button.h"
#include "player/inventory/pickup_system.h"
#include "player/player_lookup.h"
#include "player/weapons/player_weapons.h"
#include "player/weapons/weapon_behavior.h"

namespace kestro {

KESTRO_REGISTER(WeaponPickup)

void WeaponPickup::Describe(engine::Describer<WeaponPickup>& d) {
    d.Field("weaponObj", &WeaponPickup::weaponObj)
        .Field("myTransform", &WeaponPickup::myTransform)
        .Field("weaponNumber", &WeaponPickup::weaponNumber)
        .Field("ammo", &WeaponPickup::ammo)
        .Field("weaponToDrop", &WeaponPickup::weaponToDrop)
        .Field("removeOnUse", &WeaponPickup::removeOnUse)
        .Field("removeTime", &WeaponPickup::removeTime)
        .Field("startTime", &WeaponPickup::startTime)
        .Field("pickupSound", &WeaponPickup::pickupSound)
        .Field("fullSound", &WeaponPickup::fullSound)
        .Field("weaponPickupReticle", &WeaponPickup::weaponPickupReticle)
        .Field("activeAfterPickup", &WeaponPickup::activeAfterPickup)
        .Field("_itemPickupEvent", &WeaponPickup::_itemPickupEvent)
        .Field("_hasTriggered", &WeaponPickup::_hasTriggered);
}

void WeaponPickup::SetUp() {
    // The type is set ahead of the base setup, so that the base can already rely on it.
    type = Helpers::PickupType::WEAPON;
    KestroPickup::SetUp();
}

void WeaponPickup::OnStart() {
    myTransform = engine::Ref<engine::Transform>(&GetTransform());
    weapons_ = MainCameraWeapons();
    // When no weapon has this number, weaponObj keeps the value it had before.
    if (const auto weapon = WeaponWithNumber(weapons_.Get(), weaponNumber))
        weaponObj = engine::Ref<engine::SceneObject>(&weapon->Object());
    const engine::Ref<engine::SceneObject> player = PlayerFromMainCamera();
    // An inactive player object is passed over, and this isn't tried again later.
    if (player && player->ActiveInHierarchy()) IgnorePlayerCapsule(*this, player.Get());
}

void WeaponPickup::OnTriggerEnter(engine::Collider& other) { ButtonTriggerEnter(other, _itemPickupEvent, _hasTriggered); }

void WeaponPickup::OnTriggerExit(engine::Collider& other) { ButtonTriggerExit(other, _itemPickupEvent, _hasTriggered); }

void WeaponPickup::PickUpItemEvent() {
    RemovePickupButton(_itemPickupEvent);
    const auto weapon = weaponObj ? weaponObj->GetComponent<WeaponBehavior>() : engine::Ref<WeaponBehavior>();
    // Without a weapon to grant, the method ends with the button gone but the pickup neither
    // hidden nor recorded.
    if (!weapon) return;
    if (activeAfterPickup) activeAfterPickup->SetActive(true);
    // Ownership and ammunition are written before the selection, so that SelectWeapon finds the
    // weapon already owned and supplied.
    weapon->haveWeapon = true;
    weapon->ammo += ammo;
    if (PlayerWeapons* weapons = weapons_.Get()) {
        weapons->SelectWeapon(weapon->weaponNumber, false, false);
        weapons->UpdateTotalWeapons();
    }
    // The lines below still read weaponNumber, ammo and pickup_hash, so RemovePickup must leave
    // this component alive.
    RemovePickup();
    PickupSystem* pickups = HubPickupSystem();
    // Weapon numbers are one higher than slot indices: number 3 uses slot 2. Number 0 would give
    // index -1 and is kept from the list here, as is a number past its last slot.
    if (pickups != nullptr && weaponNumber - 1 >= 0 && weaponNumber - 1 < static_cast<int>(pickups->weapon_views.size()))
        if (WeaponView* view = pickups->weapon_views[static_cast<size_t>(weaponNumber - 1)].Get())
            view->set_is_among_the_two_carried(true);
    // The recorded amount adds the weapon's bulletsLeft to the ammunition of this pickup: 30 and 6
    // are filed as 36.
    if (pickups != nullptr) pickups->AddWeaponPickup(weaponNumber - 1, ammo + weapon->bulletsLeft, pickup_hash);
}

void WeaponPickup::RemovePickup() {
    PlayAtPickup(pickupSound);
    // The sound has played either way; with removeOnUse off, the pooled objects and the particle
    // are left as they are.
    if (!removeOnUse) return;
    FreePooledObjects();
    HidePickupParticle(true);
}

engine::Routine WeaponPickup::DestroyWeapon(float waitTime) {
    startTime = static_cast<float>(engine::GameTime().time);
    co_await engine::Seconds(waitTime);
    // Done while this object still exists; destroying it has to come last.
    FreePooledObjects();
    Object().GetWorld().Destroy(&Object());
}

}  // namespace kestro

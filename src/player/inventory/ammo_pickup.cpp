/*
 * Gives rounds to one weapon once the player accepts the pickup button. OnStart reaches the weapon
 * switcher through the main camera and caches the weapon whose number matches. The trigger methods
 * only pass the collider to shared button helpers, together with this pickup's event and triggered
 * flag. PickUpItemEvent then does the taking from the cached weapon: it refuses with a sound, or
 * fills the reserve up to its maximum, reports the amount to the pickup system and takes the
 * object out of the level. Without a cached weapon it only removes the button.
 */
#include "player/inventory/ammo_pickup.h"

#include <algorithm>

#include "engine/core/describer.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/render/camera/camera_component.h"
#include "game_flow/game_manager.h"
#include "game_flow/ui/item_pickup_event.h"
#include "player/inventory/pickup_button.h"
#include "player/camera_control.h"
#include "player/inventory/drink_pickup.h"
#include "player/inventory/hub_inventory.h"
#include "player/inventory/pickup_system.h"
#include "player/player_lookup.h"
#include "player/weapons/player_weapons.h"
#include "player/weapons/weapon_behavior.h"

namespace kestro {

KESTRO_REGISTER(AmmoPickup)

void AmmoPickup::Describe(engine::Describer<AmmoPickup>& d) {
    d.Field("weaponObj", &AmmoPickup::weaponObj)
        .Field("WeaponBehaviorComponent", &AmmoPickup::WeaponBehaviorComponent)
        .Field("PlayerWeaponsComponent", &AmmoPickup::PlayerWeaponsComponent)
        .Field("myTransform", &AmmoPickup::myTransform)
        .Field("weaponNumber", &AmmoPickup::weaponNumber)
        .Field("objectPoolIndex", &AmmoPickup::objectPoolIndex)
        .Field("removeOnUse", &AmmoPickup::removeOnUse)
        .Field("pickupSound", &AmmoPickup::pickupSound)
        .Field("fullSound", &AmmoPickup::fullSound)
        .Field("not_found_clip", &AmmoPickup::not_found_clip)
        .Field("ammoToAdd", &AmmoPickup::ammoToAdd)
        .Field("ammoPickupReticle", &AmmoPickup::ammoPickupReticle)
        .Field("hasBalanceOption", &AmmoPickup::hasBalanceOption)
        .Field("ammoBalanceAmounts", &AmmoPickup::ammoBalanceAmounts)
        .Field("zombieAmounts", &AmmoPickup::zombieAmounts)
        .Field("_itemPickupEvent", &AmmoPickup::_itemPickupEvent)
        .Field("_hasTriggered", &AmmoPickup::_hasTriggered);
}

// Each link from camera to weapon holder may be missing; the result is then an empty reference,
// which WeaponWithNumber accepts as null.
engine::Ref<PlayerWeapons> MainCameraWeapons() {
    if (engine::Ref<engine::Camera> camera = engine::Camera::Main())
        if (auto control = camera->Object().GetComponent<CameraControl>())
            if (control->weaponObj) return control->weaponObj->GetComponentInChildren<PlayerWeapons>(true);
    return {};
}

engine::Ref<WeaponBehavior> WeaponWithNumber(const PlayerWeapons* weapons, int weaponNumber) {
    if (weapons == nullptr) return {};
    for (const auto& weapon : weapons->weaponBehaviors)
        if (weapon && weapon->weaponNumber == weaponNumber) return weapon;
    return {};
}

void AmmoPickup::SetUp() {
    // Set before the base set-up runs, so that anything there reading the type already sees AMMO.
    type = Helpers::PickupType::AMMO;
    KestroPickup::SetUp();
}

void AmmoPickup::OnStart() {
    myTransform = engine::Ref<engine::Transform>(&GetTransform());
    PlayerWeaponsComponent = MainCameraWeapons();
    IgnorePlayerCapsule(*this, PlayerFromMainCamera().Get());
    // Needs the switcher found two lines up. If no weapon has this number, the reference stays
    // empty and the pickup gives nothing.
    WeaponBehaviorComponent = WeaponWithNumber(PlayerWeaponsComponent.Get(), weaponNumber);
    if (WeaponBehaviorComponent) weaponObj = engine::Ref<engine::SceneObject>(&WeaponBehaviorComponent->Object());
}

void AmmoPickup::OnTriggerEnter(engine::Collider& other) { ButtonTriggerEnter(other, _itemPickupEvent, _hasTriggered); }

void AmmoPickup::OnTriggerExit(engine::Collider& other) { ButtonTriggerExit(other, _itemPickupEvent, _hasTriggered); }

// Sizes the pickup from the difficulty's rounds per zombie times zombieAmounts, less the rounds
// already owned. With 4 rounds for each of 10 zombies and 17 owned, n is 23 and the pickup gives
// 25. An exact multiple also moves up a step, so 25 gives 30. At 10 or below, negative values
// included, it gives 10, while ammoBalanceAmounts keeps the raw n.
void AmmoPickup::AmmoBalancer() {
    if (!hasBalanceOption) return;
    const GameManager* hub = GameManager::instance();
    const DifficulityLevel* difficulty = hub != nullptr ? hub->CurrentDifficulty() : nullptr;
    const PlayerWeapons* weapons = PlayerWeaponsComponent.Get();
    const int owned = weapons != nullptr ? weapons->GetAllAmmoAmount() : 0;
    const int n = (difficulty != nullptr ? difficulty->ammoPerZombie : 0) * zombieAmounts - owned;
    if (n > 10) {
        ammoToAdd = ammoBalanceAmounts = n / 5 * 5 + 5;
    } else {
        ammoToAdd = 10;
        ammoBalanceAmounts = n;
    }
}

void AmmoPickup::PickUpItemEvent() {
    // Comes before the checks, so the button goes away on a refusal too.
    RemovePickupButton(_itemPickupEvent);
    WeaponBehavior* weapon = WeaponBehaviorComponent.Get();
    if (weapon == nullptr) return;
    if (!weapon->haveWeapon) {
        PlayAtPickup(not_found_clip);
        return;
    }
    if (weapon->ammo >= weapon->maxAmmo) {
        PlayAtPickup(fullSound);
        return;
    }
    int added = 0;
    // Tested with the amount as it stands before balancing, so a nearly full weapon is simply
    // topped up: 55 of 60 with 10 to add gives 5, and the balancer is not run.
    if (weapon->ammo + ammoToAdd > weapon->maxAmmo) {
        added = weapon->maxAmmo - weapon->ammo;
        weapon->ammo = weapon->maxAmmo;
    } else {
        // May overwrite ammoToAdd, so it has to run before the amount is limited. A balanced 25 on
        // a weapon holding 40 of 60 becomes 20.
        AmmoBalancer();
        // The balanced amount may be larger than the room left: the reserve stops at its maximum.
        added = std::min(ammoToAdd, weapon->maxAmmo - weapon->ammo);
        weapon->ammo += added;
    }
    // Reports the rounds really taken, not ammoToAdd, under an index one below the weapon number.
    if (PickupSystem* pickups = HubPickupSystem()) pickups->AddAmmoPickup(weaponNumber - 1, added, pickup_hash);
    PlayAtPickup(pickupSound);
    if (!removeOnUse) return;
    FreePooledObjects();
    if (objectPoolIndex == 0) {
        HidePickupParticle(true);
        return;
    }
    // Parked for its pool to lend again; the level's pickup loop must not switch it back on.
    HidePickupParticle(false);
    should_be_flushed = true;
    Object().SetActive(false);
}

}  // namespace kestro

#pragma once
// Rounds for one weapon, taken through the HUD pick-up button; by difficulty
// its amount can be balanced against the rounds the player already holds.
// A spent arrow carries one too.
#include "engine/core/scene_object.h"
#include "player/inventory/kestro_pickup.h"

namespace kestro {

class PlayerWeapons;
class WeaponBehavior;

class AmmoPickup : public KestroPickup {
    KESTRO_COMPONENT(AmmoPickup, KestroPickup)

public:
    engine::Ref<engine::SceneObject> weaponObj;
    engine::Ref<WeaponBehavior> WeaponBehaviorComponent;
    engine::Ref<PlayerWeapons> PlayerWeaponsComponent;
    engine::Ref<engine::Transform> myTransform;
    int weaponNumber = 0;
    int objectPoolIndex = 0;  // 0: destroyed after use
    bool removeOnUse = true;
    Clip pickupSound;
    Clip fullSound;
    Clip not_found_clip;
    int ammoToAdd = 1;
    engine::AssetRef<engine::Asset> ammoPickupReticle;
    bool hasBalanceOption = false;
    int ammoBalanceAmounts = 0;
    int zombieAmounts = 0;
    engine::Ref<ItemPickupEvent> _itemPickupEvent;
    bool _hasTriggered = false;

    void SetUp() override;
    void OnStart() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    void PickUpItemEvent() override;
    void AmmoBalancer();
};

// The first weapon of the player's order with this number; empty when none.
engine::Ref<WeaponBehavior> WeaponWithNumber(const PlayerWeapons* weapons, int weaponNumber);
// The weapon switcher on the main camera's weapon holder.
engine::Ref<PlayerWeapons> MainCameraWeapons();

}  // namespace kestro

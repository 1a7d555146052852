#pragma once
// A weapon in the level: taken through the HUD pick-up button, it is owned,
// drawn, carried on the HUD and stacked in its inventory slot.
#include "engine/core/routine.h"
#include "engine/core/scene_object.h"
#include "player/inventory/kestro_pickup.h"

namespace kestro {

class PlayerWeapons;

class WeaponPickup : public KestroPickup {
    KESTRO_COMPONENT(WeaponPickup, KestroPickup)

public:
    engine::Ref<engine::SceneObject> weaponObj;
    engine::Ref<engine::Transform> myTransform;
    int weaponNumber = 0;
    int ammo = 0;  // reserve rounds the weapon comes with
    int weaponToDrop = 0;
    bool removeOnUse = true;
    float removeTime = 0.0f;
    float startTime = 0.0f;
    Clip pickupSound;
    Clip fullSound;
    engine::AssetRef<engine::Asset> weaponPickupReticle;
    engine::Ref<engine::SceneObject> activeAfterPickup;
    engine::Ref<ItemPickupEvent> _itemPickupEvent;
    bool _hasTriggered = false;

    void SetUp() override;
    void OnStart() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    void PickUpItemEvent() override;
    void RemovePickup();
    // For weapons an NPC drops: gone `waitTime` seconds of game time from now.
    engine::Routine DestroyWeapon(float waitTime);

private:
    engine::Ref<PlayerWeapons> weapons_;
};

}  // namespace kestro

/*
 * Declares a level pickup whose trigger handlers pass its own button reference and flag to the
 * helpers of KestroPickup, and whose overridden PickUpItemEvent does the actual taking.
 */
#pragma once
// A health kit in the level, taken through its HUD pick-up button whatever the
// player's health.
#include "engine/core/scene_object.h"
#include "player/inventory/kestro_pickup.h"

namespace kestro {

class FPSPlayer;

class HealthPickup : public KestroPickup {
    KESTRO_COMPONENT(HealthPickup, KestroPickup)

public:
    engine::Ref<engine::Transform> myTransform;
    engine::Ref<FPSPlayer> FPSPlayerComponent;
    int health_kit_number = 0;
    int numberOfKits = 0;
    float healthPerKit = 25.0f;
    bool removeOnUse = true;
    Clip pickupSound;
    Clip fullSound;
    engine::AssetRef<engine::Asset> healthPickupReticle;
    engine::Ref<ItemPickupEvent> _itemPickupEvent;
    bool hasTriggered = false;

    // Two kits of 25 give 50; with numberOfKits left at 0 the result is 0 whatever a kit is worth.
    float healthToAdd() const { return healthPerKit * static_cast<float>(numberOfKits); }

    void SetUp() override;
    void OnStart() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    void PickUpItemEvent() override;
};

}  // namespace kestro

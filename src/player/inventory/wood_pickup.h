#pragma once
// Wood in the level: taken through the HUD pick-up button, it is crafted into arrows.
#include "player/inventory/kestro_pickup.h"

namespace kestro {

class WoodPickup : public KestroPickup {
    KESTRO_COMPONENT(WoodPickup, KestroPickup)

public:
    int arrow_amount = 0;
    Clip pickupSound;
    engine::Ref<ItemPickupEvent> _itemPickupEvent;
    bool _hasTriggered = false;

    void SetUp() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    void PickUpItemEvent() override;
};

}  // namespace kestro

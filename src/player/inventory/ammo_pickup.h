#pragma once
// A world pickup that gives ammunition. So far only what a spent arrow needs:
// its type and the highlight that shows it can be taken.
#include "engine/core/describer_fwd.h"
#include "engine/core/scene_object.h"
#include "player/inventory/kestro_pickup.h"

namespace kestro {

class AmmoPickup : public KestroPickup {
    KESTRO_COMPONENT(AmmoPickup, KestroPickup)

public:
    int pickupType = 0;  // Helpers::PickupType
    int ammoAmount = 1;
    engine::Ref<engine::SceneObject> pickupParticle;

    void ShowPickupParticle() {
        if (pickupParticle) pickupParticle->SetActive(true);
    }
};

}  // namespace kestro

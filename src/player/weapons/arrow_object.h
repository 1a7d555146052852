#pragma once
// A fired arrow: flies on its body, sticks in what it hits, damages an NPC it
// hits and, stuck in a hard surface, becomes an ammunition pickup. An
// explosive arrow blows up where it lands instead.
#include "engine/core/component.h"
#include "engine/core/describer_fwd.h"
#include "engine/core/math.h"
#include "player/inventory/ammo_pickup.h"

namespace kestro {

class ExplosiveObject;

class ArrowObject : public engine::Component {
    KESTRO_COMPONENT(ArrowObject, engine::Component)

public:
    static constexpr int kStuckLayer = 22;

    engine::Ref<AmmoPickup> AmmoPickupComponent;
    engine::Ref<ExplosiveObject> explosive;  // its own, taken at creation: the arrow is explosive
    float damage = 50.0f;
    float damageAdd = 0.0f;  // extra damage of this shot (a fuller draw)
    bool flying = false;

    void OnCreate() override;
    void OnTriggerEnter(engine::Collider& other) override;

    void Launch(const engine::Vector3& velocity, float extraDamage);
    void SetReadyToBePickedUp();
};

}  // namespace kestro

#pragma once
// Water in the level: a very thirsty player drinks it at once, a little thirsty
// one stores the bottles, a player who is not thirsty leaves it.
#include "engine/core/scene_object.h"
#include "player/inventory/kestro_pickup.h"

namespace kestro {

class FPSPlayer;

class DrinkPickup : public KestroPickup {
    KESTRO_COMPONENT(DrinkPickup, KestroPickup)

public:
    engine::Ref<engine::SceneObject> playerObj;
    engine::Ref<engine::Transform> myTransform;
    int drink_number = 0;
    int number_of_bottles = 0;
    int water_per_bottle = 15;
    int health_per_bottle = 5;
    bool removeOnUse = true;
    Clip pickupSound;
    Clip fullSound;
    engine::Ref<FPSPlayer> FPSPlayerComponent;

    void SetUp() override;
    void OnStart() override;
    void PickUpItem() override;
};

// Makes the pickup's solid collider ignore the player's movement capsule.
void IgnorePlayerCapsule(engine::Component& pickup, const engine::SceneObject* player);

}  // namespace kestro

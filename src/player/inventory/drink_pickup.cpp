/*
 * Turns water in the level into an immediate drink or into stored bottles, depending on the
 * player's thirst at the moment of taking. OnStart finds the player through the main camera,
 * caches its FPSPlayer and keeps the pickup's solid collider from blocking the player's capsule.
 * PickUpItem works from that cached component. If it is empty, if thirst is not in use or if the
 * player is not thirsty, the "full" sound plays and the pickup stays where it is.
 */
#include "player/inventory/drink_pickup.h"

#include "engine/core/describer.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "player/fps_player.h"
#include "player/inventory/hub_inventory.h"
#include "player/inventory/pickup_system.h"
#include "player/player_lookup.h"

namespace kestro {

KESTRO_REGISTER(DrinkPickup)

void DrinkPickup::Describe(engine::Describer<DrinkPickup>& d) {
    d.Field("playerObj", &DrinkPickup::playerObj)
        .Field("myTransform", &DrinkPickup::myTransform)
        .Field("drink_number", &DrinkPickup::drink_number)
        .Field("number_of_bottles", &DrinkPickup::number_of_bottles)
        .Field("water_per_bottle", &DrinkPickup::water_per_bottle)
        .Field("health_per_bottle", &DrinkPickup::health_per_bottle)
        .Field("removeOnUse", &DrinkPickup::removeOnUse)
        .Field("pickupSound", &DrinkPickup::pickupSound)
        .Field("fullSound", &DrinkPickup::fullSound)
        .Field("FPSPlayerComponent", &DrinkPickup::FPSPlayerComponent);
}

// Does nothing when the player, the pickup's own collider or the capsule is missing, so callers
// may pass a failed lookup straight in.
void IgnorePlayerCapsule(engine::Component& pickup, const engine::SceneObject* player) {
    if (player == nullptr) return;
    const auto own = pickup.GetComponent<engine::Collider>();
    const auto capsule = player->GetComponent<engine::CharacterController>();
    // An ignored pair reports no trigger overlaps either: a walk-in pickup must keep them.
    if (own && capsule && !own->is_trigger) engine::Physics::IgnoreCollision(*own, *capsule);
}

void DrinkPickup::SetUp() {
    type = Helpers::PickupType::WATER;
    KestroPickup::SetUp();
}

void DrinkPickup::OnStart() {
    myTransform = engine::Ref<engine::Transform>(&GetTransform());
    playerObj = PlayerFromMainCamera();
    // Has to follow the player lookup; if that fails, the component keeps its earlier value.
    if (playerObj) FPSPlayerComponent = playerObj->GetComponent<FPSPlayer>();
    IgnorePlayerCapsule(*this, playerObj.Get());
}

void DrinkPickup::PickUpItem() {
    FPSPlayer* player = FPSPlayerComponent.Get();
    if (player == nullptr || !player->usePlayerThirst || player->thirstPoints <= 0.0f) {
        PlayAtPickup(fullSound);
        return;
    }
    // The limit itself counts as a little thirsty: 30 stores the bottles, 31 drinks.
    if (player->thirstPoints > 30.0f) {
        // Negative because drinking lowers the thirst points.
        player->UpdateThirst(static_cast<float>(-water_per_bottle));
        float heal = static_cast<float>(health_per_bottle);
        // Limits the healing to the health that is missing: at 97 of 100 a bottle worth 5 heals 3,
        // and at full health 0.
        if (player->hitPoints + heal >= player->maximumHitPoints) heal = player->maximumHitPoints - player->hitPoints;
        player->HealPlayer(heal, false);
    } else if (PickupSystem* pickups = HubPickupSystem()) {
        pickups->AddDrinkPickup(drink_number, number_of_bottles, health_per_bottle, water_per_bottle, pickup_hash);
    }
    PlayAtPickup(pickupSound);
    if (!removeOnUse) return;
    FreePooledObjects();
    HidePickupParticle(true);
}

}  // namespace kestro

/*
 * Lets the player carry health kits away from the level instead of being healed on the spot.
 * Entering the trigger makes the base class offer a HUD button, and its callback runs
 * PickUpItemEvent, which hands the kits to the pickup system under the hash made in SetUp. Enter
 * and exit share one button reference and one flag, so a visit offers a single button.
 */
#include "player/inventory/health_pickup.h"

#include "engine/core/describer.h"
#include "engine/physics/collider.h"
#include "game_flow/game_manager.h"
#include "game_flow/ui/item_pickup_event.h"
#include "player/inventory/pickup_button.h"
#include "player/fps_player.h"
#include "player/inventory/drink_pickup.h"
#include "player/inventory/hub_inventory.h"
#include "player/inventory/pickup_system.h"
#include "player/player_lookup.h"

namespace kestro {

KESTRO_REGISTER(HealthPickup)

void HealthPickup::Describe(engine::Describer<HealthPickup>& d) {
    d.Field("myTransform", &HealthPickup::myTransform)
        .Field("FPSPlayerComponent", &HealthPickup::FPSPlayerComponent)
        .Field("health_kit_number", &HealthPickup::health_kit_number)
        .Field("numberOfKits", &HealthPickup::numberOfKits)
        .Field("healthPerKit", &HealthPickup::healthPerKit)
        .Field("removeOnUse", &HealthPickup::removeOnUse)
        .Field("pickupSound", &HealthPickup::pickupSound)
        .Field("fullSound", &HealthPickup::fullSound)
        .Field("healthPickupReticle", &HealthPickup::healthPickupReticle)
        .Field("_itemPickupEvent", &HealthPickup::_itemPickupEvent)
        .Field("hasTriggered", &HealthPickup::hasTriggered);
}

void HealthPickup::SetUp() {
    // The type must be set before the base SetUp runs, because that builds the hash, prepares the
    // collider and searches the saved game by it.
    type = Helpers::PickupType::HEALTH_KIT;
    KestroPickup::SetUp();
}

void HealthPickup::OnStart() {
    Object().SetTag("Untagged");
    myTransform = engine::Ref<engine::Transform>(&GetTransform());
    const engine::Ref<engine::SceneObject> player = PlayerFromMainCamera();
    if (player) FPSPlayerComponent = player->GetComponent<FPSPlayer>();
    IgnorePlayerCapsule(*this, player.Get());
}

void HealthPickup::OnTriggerEnter(engine::Collider& other) { ButtonTriggerEnter(other, _itemPickupEvent, hasTriggered); }

void HealthPickup::OnTriggerExit(engine::Collider& other) { ButtonTriggerExit(other, _itemPickupEvent, hasTriggered); }

void HealthPickup::PickUpItemEvent() {
    RemovePickupButton(_itemPickupEvent);
    if (GameManager* hub = GameManager::instance()) FPSPlayerComponent = engine::Ref<FPSPlayer>(hub->RFPSPlayer());
    PlayAtPickup(pickupSound);
    if (PickupSystem* pickups = HubPickupSystem())
        pickups->AddHealthPickup(health_kit_number, numberOfKits, static_cast<int>(healthPerKit), pickup_hash);
    // A reusable kit stays in place, but hasTriggered is still set, so the next button comes only
    // after the player leaves and enters again.
    if (!removeOnUse) return;
    // Arrows stuck in the kit are detached first, or they would be destroyed with it as its
    // children.
    FreePooledObjects();
    HidePickupParticle(true);
}

}  // namespace kestro

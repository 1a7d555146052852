/*
 * Hands arrow_amount to the hub's pickup system when the player takes the wood. The trigger
 * handlers lend the button reference and the flag to shared base helpers, and PickUpItemEvent
 * removes the button through the same reference.
 */
#include "player/inventory/wood_pickup.h"

#include "engine/core/describer.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "game_flow/ui/item_pickup_event.h"
#include "player/inventory/pickup_button.h"
#include "player/inventory/hub_inventory.h"
#include "player/inventory/pickup_system.h"

namespace kestro {

KESTRO_REGISTER(WoodPickup)

void WoodPickup::Describe(engine::Describer<WoodPickup>& d) {
    d.Field("arrow_amount", &WoodPickup::arrow_amount)
        .Field("pickupSound", &WoodPickup::pickupSound)
        .Field("_itemPickupEvent", &WoodPickup::_itemPickupEvent)
        .Field("_hasTriggered", &WoodPickup::_hasTriggered);
}

void WoodPickup::SetUp() {
    // Comes before the base setup, which may then read the type.
    type = Helpers::PickupType::WOOD;
    KestroPickup::SetUp();
}

// Enter and exit must pass the same reference and flag, so that the exit withdraws the button that
// the enter offered.
void WoodPickup::OnTriggerEnter(engine::Collider& other) { ButtonTriggerEnter(other, _itemPickupEvent, _hasTriggered); }

void WoodPickup::OnTriggerExit(engine::Collider& other) { ButtonTriggerExit(other, _itemPickupEvent, _hasTriggered); }

void WoodPickup::PickUpItemEvent() {
    RemovePickupButton(_itemPickupEvent);
    // If there is no pickup system the wood isn't filed, yet the sound and the hiding still
    // follow.
    if (PickupSystem* pickups = HubPickupSystem()) pickups->AddWoodPickup(arrow_amount, pickup_hash);
    PlayAtPickup(pickupSound);
    HidePickupParticle(true);
}

}  // namespace kestro

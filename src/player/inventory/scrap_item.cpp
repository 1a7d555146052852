/*
 * Offers a pick-up button when the player enters the trigger and withdraws it on exit. If the
 * button is used, its callback hands the scrap to the hub's pickup system and destroys this
 * object. The _hasTriggered flag ties the handlers together: while it is set, a further enter
 * offers no second button.
 */
#include "player/inventory/scrap_item.h"

#include "engine/core/describer.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "game_flow/ui/item_pickup_event.h"
#include "player/inventory/pickup_button.h"
#include "player/inventory/hub_inventory.h"
#include "player/inventory/pickup_system.h"

namespace kestro {

KESTRO_REGISTER(ScrapItem)

void ScrapItem::Describe(engine::Describer<ScrapItem>& d) {
    d.Field("amountOfScrap", &ScrapItem::amountOfScrap)
        .Field("itemImage", &ScrapItem::itemImage)
        .Field("_itemPickupEvent", &ScrapItem::_itemPickupEvent)
        .Field("_hasTriggered", &ScrapItem::_hasTriggered)
        .Method("PickUpItemEvent", &ScrapItem::PickUpItemEvent);
}

void ScrapItem::OnTriggerEnter(engine::Collider& other) {
    if (other.Object().Tag() != "Player" || _hasTriggered) return;
    _hasTriggered = true;
    // The callback holds a bare pointer to this component, so the button has to be gone before the
    // component is; PickUpItemEvent therefore removes it first.
    _itemPickupEvent = OfferPickupButton(*this, itemImage, [this] { PickUpItemEvent(); });
}

void ScrapItem::OnTriggerExit(engine::Collider& other) {
    if (other.Object().Tag() != "Player") return;
    _hasTriggered = false;
    RemovePickupButton(_itemPickupEvent);
}

void ScrapItem::PickUpItemEvent() {
    RemovePickupButton(_itemPickupEvent);
    if (PickupSystem* pickups = HubPickupSystem()) pickups->ScrapConvertShow(itemImage, amountOfScrap);
    // Destroyed last, because the lines above still read the fields, and destroyed even when there
    // was no pickup system to take the scrap.
    Object().GetWorld().Destroy(&Object());
}

}  // namespace kestro

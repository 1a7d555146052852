#pragma once
// The HUD pick-up button of a world pickup: made with the pickup's picture and
// its click handler, and taken off the hub's list and destroyed when the item is
// taken or the player walks away.
#include <functional>

#include "engine/core/asset.h"
#include "engine/core/handle.h"

namespace kestro {

class ItemPickupEvent;

// Empty when the hub has no button template.
engine::Ref<ItemPickupEvent> OfferPickupButton(engine::Entity& owner, const engine::AssetRef<engine::Asset>& picture,
                                               std::function<void()> on_click);
void RemovePickupButton(engine::Ref<ItemPickupEvent>& button);

}  // namespace kestro

/*
 * Creates a pick-up button through the GameManager and later removes it, with the caller keeping
 * the handle between the two calls.
 */
#include "player/inventory/pickup_button.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "game_flow/game_manager.h"
#include "game_flow/ui/item_pickup_event.h"

namespace kestro {

engine::Ref<ItemPickupEvent> OfferPickupButton(engine::Entity& owner, const engine::AssetRef<engine::Asset>& picture,
                                               std::function<void()> on_click) {
    GameManager* hub = GameManager::instance();
    if (hub == nullptr) return {};
    engine::Ref<ItemPickupEvent> button = hub->ItemIndicatorEvent(picture);
    // A button without a btn is still returned, only with no click handler attached.
    if (button && button->btn) button->btn->on_click.AddListener(owner, std::move(on_click));
    return button;
}

void RemovePickupButton(engine::Ref<ItemPickupEvent>& button) {
    if (!button) return;
    // Leaves the hub's list before being destroyed, so the list keeps no handle to a dead button.
    if (GameManager* hub = GameManager::instance()) std::erase(hub->itemPickupEventButton, button);
    button->Object().GetWorld().Destroy(&button->Object());
    // Clearing the caller's handle makes a second removal return at once.
    button = {};
}

}  // namespace kestro

/*
 * Sends the item's picture to the game manager if both exist, and destroys the item whether or not
 * it was shown.
 */
#include "player/pickup_item_spell.h"

#include "engine/core/describer.h"
#include "engine/core/world.h"
#include "game_flow/game_manager.h"

namespace kestro {

KESTRO_REGISTER(PickupItemSpell)

void PickupItemSpell::Describe(engine::Describer<PickupItemSpell>& d) {
    d.Field("itemIndicatorImage", &PickupItemSpell::itemIndicatorImage);
}

void PickupItemSpell::Action() {
    if (itemIndicatorImage)
        if (GameManager* hub = GameManager::instance()) hub->ItemIndicator(itemIndicatorImage);
    // Comes last, since the picture is read from this object.
    Object().GetWorld().Destroy(&Object());
}

}  // namespace kestro

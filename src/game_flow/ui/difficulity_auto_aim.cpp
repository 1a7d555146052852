/*
 * Sets its object's visibility once, at the start, from the hub's current difficulty; this code
 * does not follow a later change.
 */
#include "game_flow/ui/difficulity_auto_aim.h"

#include "engine/core/describer.h"
#include "engine/core/scene_object.h"
#include "game_flow/game_manager.h"

namespace kestro {

KESTRO_REGISTER(DifficulityAutoAim)

void DifficulityAutoAim::Describe(engine::Describer<DifficulityAutoAim>&) {}

void DifficulityAutoAim::OnStart() {
    const GameManager* hub = GameManager::instance();
    const DifficulityLevel* row = hub != nullptr ? hub->CurrentDifficulty() : nullptr;
    // Without a hub or a current difficulty the object is switched off.
    Object().SetActive(row != nullptr && row->isOnAutoAim);
}

}  // namespace kestro

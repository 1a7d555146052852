/*
 * Turns a spell id from a level object into a call on the game hub, passing true to switch that
 * spell on. Without a hub the request is dropped.
 */
#include "player/spell_casting_manager.h"

#include "engine/core/describer.h"
#include "game_flow/game_manager.h"

namespace kestro {

KESTRO_REGISTER(SpellCastingManager)

void SpellCastingManager::Describe(engine::Describer<SpellCastingManager>& d) {
    d.Method("ActiveAnSpell", &SpellCastingManager::ActiveAnSpell);
}

void SpellCastingManager::ActiveAnSpell(int id) {
    GameManager* hub = GameManager::instance();
    if (hub == nullptr) return;
    switch (id) {
        case 1: hub->AutoFireSpell(true); break;
        case 2: hub->ExplosionSpell(true); break;
        case 3: hub->MeleeSpell(true); break;
        default: break;
    }
}

}  // namespace kestro

/*
 * Calls StaticType on each spell component, so scenes can find them by name once this has run.
 */
#include "player/spell_registration.h"

#include "player/pickup_item_spell.h"
#include "player/spell_casting_manager.h"
#include "player/zombie_scaner.h"

namespace kestro {

void RegisterSpellTypes() {
    PickupItemSpell::StaticType();
    SpellCastingManager::StaticType();
    ZombieScaner::StaticType();
}

}  // namespace kestro

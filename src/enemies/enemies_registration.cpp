#include "enemies/enemies_registration.h"

#include "enemies/ai.h"
#include "enemies/damage_receivers.h"
#include "enemies/npc_registry.h"
#include "engine/core/core_registration.h"

namespace kestro {

void RegisterEnemiesTypes() {
    engine::RegisterCoreTypes();
    AI::StaticType();
    BreakableObject::StaticType();
    CharacterDamage::StaticType();
    LocationDamage::StaticType();
    NPCRegistry::StaticType();
}

}  // namespace kestro

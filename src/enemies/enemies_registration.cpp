#include "enemies/enemies_registration.h"

#include "enemies/damage_registration.h"
#include "enemies/npc_registry.h"
#include "engine/core/core_registration.h"

namespace kestro {

void RegisterEnemiesTypes() {
    engine::RegisterCoreTypes();
    RegisterDamageTypes();
    NPCRegistry::StaticType();
}

}  // namespace kestro

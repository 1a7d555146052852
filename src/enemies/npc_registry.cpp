#include "enemies/npc_registry.h"

#include "engine/core/describer.h"

namespace kestro {

KESTRO_REGISTER(NPCRegistry)

void NPCRegistry::Describe(engine::Describer<NPCRegistry>& d) { d.Method("UnregisterAllNpc", &NPCRegistry::UnregisterAllNpc); }

}  // namespace kestro

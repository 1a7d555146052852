/*
 * Registers the engine's core types first, then the NPC components, with the damage and corpse
 * types pulled in through RegisterDamageTypes. The results of StaticType() are dropped, and a new
 * NPC component has to be added by hand.
 */
#include "enemies/enemies_registration.h"

#include "enemies/ai.h"
#include "enemies/animation_data_ai.h"
#include "enemies/damage_registration.h"
#include "enemies/move_trigger.h"
#include "enemies/npc_attack.h"
#include "enemies/npc_registry.h"
#include "enemies/range_enemy_bullet.h"
#include "enemies/trigger_to_attack.h"
#include "enemies/waypoint_group.h"
#include "engine/core/core_registration.h"

namespace kestro {

void RegisterEnemiesTypes() {
    engine::RegisterCoreTypes();
    AI::StaticType();
    AnimationDataAi::StaticType();
    RegisterDamageTypes();
    MoveTrigger::StaticType();
    NPCAttack::StaticType();
    NPCRegistry::StaticType();
    RangeEnemyBullet::StaticType();
    TriggerToAttack::StaticType();
    WaypointGroup::StaticType();
}

}  // namespace kestro

/*
 * Calls StaticType() on seven component types and drops the results, so the calls matter for their
 * effect alone; a type added to this group needs its own line.
 */
#include "enemies/damage_registration.h"

#include "enemies/armor_base.h"
#include "enemies/breakable_object.h"
#include "enemies/character_damage.h"
#include "enemies/location_damage.h"
#include "enemies/ragdoll_start.h"
#include "enemies/remove_body.h"
#include "enemies/zombie_death_particle.h"

namespace kestro {

void RegisterDamageTypes() {
    ArmorBase::StaticType();
    BreakableObject::StaticType();
    CharacterDamage::StaticType();
    LocationDamage::StaticType();
    RagdollStart::StaticType();
    RemoveBody::StaticType();
    ZombieDeathParticle::StaticType();
}

}  // namespace kestro

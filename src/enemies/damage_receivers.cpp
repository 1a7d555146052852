/*
 * Registers the three damage receivers with short descriptions: the health exposes its hit points,
 * the body part its brain reference, and the breakable prop no field at all.
 */
#include "enemies/damage_receivers.h"

#include "enemies/ai.h"
#include "engine/core/describer.h"

namespace kestro {

KESTRO_REGISTER(CharacterDamage)
KESTRO_REGISTER(LocationDamage)
KESTRO_REGISTER(BreakableObject)

void CharacterDamage::Describe(engine::Describer<CharacterDamage>& d) { d.Field("hitPoints", &CharacterDamage::hitPoints); }
void LocationDamage::Describe(engine::Describer<LocationDamage>& d) { d.Field("AIComponent", &LocationDamage::AIComponent); }
void BreakableObject::Describe(engine::Describer<BreakableObject>&) {}

}  // namespace kestro

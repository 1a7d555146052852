#include "enemies/damage_receivers.h"

#include "engine/core/describer.h"

namespace kestro {

KESTRO_REGISTER(CharacterDamage)
KESTRO_REGISTER(LocationDamage)
KESTRO_REGISTER(BreakableObject)

void CharacterDamage::Describe(engine::Describer<CharacterDamage>&) {}
void LocationDamage::Describe(engine::Describer<LocationDamage>&) {}
void BreakableObject::Describe(engine::Describer<BreakableObject>&) {}

}  // namespace kestro

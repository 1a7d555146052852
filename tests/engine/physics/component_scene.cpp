/*
 * Registers the two test components and defines their Describe functions, which list no fields.
 */
#include "component_scene.h"

#include "engine/core/describer.h"

namespace engine::test {

KESTRO_REGISTER(ContactLog)
KESTRO_REGISTER(HitPusher)

void ContactLog::Describe(Describer<ContactLog>&) {}
void HitPusher::Describe(Describer<HitPusher>&) {}

}  // namespace engine::test

#include "component_scene.h"

#include "engine/core/describer.h"

namespace engine::test {

KESTRO_REGISTER(ContactLog)

void ContactLog::Describe(Describer<ContactLog>&) {}

}  // namespace engine::test

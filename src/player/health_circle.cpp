#include "player/health_circle.h"

#include "engine/core/describer.h"

namespace kestro {

KESTRO_REGISTER(Health_circle)

void Health_circle::Describe(engine::Describer<Health_circle>&) {}

}  // namespace kestro

/*
 * Registers a component that describes no fields to the engine.
 */
#include "levels/earth_quack_trigger.h"

#include "engine/core/describer.h"

namespace kestro {

KESTRO_REGISTER(EarthQuackTrigger)

void EarthQuackTrigger::Describe(engine::Describer<EarthQuackTrigger>&) {}

}  // namespace kestro

/*
 * Registers TrackerSystem and describes its pure virtual Action, so the derived override runs.
 */
#include "levels/tracker_system.h"

#include "engine/core/describer.h"

namespace kestro {

KESTRO_REGISTER(TrackerSystem)

void TrackerSystem::Describe(engine::Describer<TrackerSystem>& d) { d.Method("Action", &TrackerSystem::Action); }

}  // namespace kestro

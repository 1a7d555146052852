/*
 * Registers two abstract usables and describes Action through each base, so a call by name
 * dispatches virtually to the derived object.
 */
#include "player/puzzle_system.h"

#include "engine/core/describer.h"

namespace kestro {

KESTRO_REGISTER(PuzzleSystem)
KESTRO_REGISTER(TrackerSystem)

void PuzzleSystem::Describe(engine::Describer<PuzzleSystem>& d) { d.Method("Action", &PuzzleSystem::Action); }
void TrackerSystem::Describe(engine::Describer<TrackerSystem>& d) { d.Method("Action", &TrackerSystem::Action); }

}  // namespace kestro

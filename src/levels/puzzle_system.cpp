/*
 * Registers PuzzleSystem and describes Action on the base; a call through it runs the derived
 * override.
 */
#include "levels/puzzle_system.h"

#include "engine/core/describer.h"

namespace kestro {

KESTRO_REGISTER(PuzzleSystem)

void PuzzleSystem::Describe(engine::Describer<PuzzleSystem>& d) { d.Method("Action", &PuzzleSystem::Action); }

}  // namespace kestro

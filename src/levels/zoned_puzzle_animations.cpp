/*
 * Registers the component and describes its solved flag, the one field it holds.
 */
#include "levels/zoned_puzzle_animations.h"

#include "engine/core/describer.h"

namespace kestro {

KESTRO_REGISTER(ZonedPuzzleAnimations)

void ZonedPuzzleAnimations::Describe(engine::Describer<ZonedPuzzleAnimations>& d) {
    d.Field("isSolved", &ZonedPuzzleAnimations::isSolved);
}

}  // namespace kestro

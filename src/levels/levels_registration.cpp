#include "levels/levels_registration.h"

#include "engine/core/core_registration.h"
#include "levels/zoned_puzzle_animations.h"

namespace kestro {

void RegisterLevelsTypes() {
    engine::RegisterCoreTypes();
    ZonedPuzzleAnimations::StaticType();
}

}  // namespace kestro

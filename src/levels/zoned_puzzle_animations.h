#pragma once
// An inventory puzzle zone the player can stand in. Only what the hub reads so far.
#include "engine/core/component.h"
#include "engine/core/describer_fwd.h"

namespace kestro {

class ZonedPuzzleAnimations : public engine::Component {
    KESTRO_COMPONENT(ZonedPuzzleAnimations, engine::Component)

public:
    bool isSolved = false;
};

}  // namespace kestro

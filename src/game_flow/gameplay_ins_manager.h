#pragma once
// Instruction pages. Only what the hub holds so far.
#include "engine/core/component.h"
#include "engine/core/describer_fwd.h"

namespace kestro {

class GameplayInsManager : public engine::Component {
    KESTRO_COMPONENT(GameplayInsManager, engine::Component)
};

}  // namespace kestro

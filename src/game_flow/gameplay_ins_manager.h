#pragma once
// Instruction pages; filled in by the tutorial issue.
#include "engine/core/component.h"
#include "engine/core/describer_fwd.h"

namespace kestro {

class GameplayInsManager : public engine::Component {
    KESTRO_COMPONENT(GameplayInsManager, engine::Component)
};

}  // namespace kestro

#pragma once
// An inventory puzzle spot. So far only what the scene snapshot saves and restores.
#include "engine/core/component.h"
#include "engine/core/describer_fwd.h"

namespace kestro {

class ShowInventory : public engine::Component {
    KESTRO_COMPONENT(ShowInventory, engine::Component)

public:
    bool isSolved = false;

    void ActiveZonePuzzle() {}
};

}  // namespace kestro

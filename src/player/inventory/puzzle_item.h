#pragma once
// A puzzle item lying in the level. Taking it into the inventory is still to come.
#include "engine/core/component.h"
#include "engine/core/describer_fwd.h"

namespace kestro {

class PuzzleItem : public engine::Component {
    KESTRO_COMPONENT(PuzzleItem, engine::Component)

public:
    virtual void AddToInventory() {}
};

}  // namespace kestro

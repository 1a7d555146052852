#pragma once
// A puzzle item lying in the level: the use ray offers it to the inventory.
#include "engine/core/component.h"
#include "engine/core/describer_fwd.h"

namespace kestro {

class PuzzleItem : public engine::Component {
    KESTRO_COMPONENT(PuzzleItem, engine::Component)

public:
    virtual void Action() {}
    virtual void AddToInventory() {}
};

}  // namespace kestro

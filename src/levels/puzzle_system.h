#pragma once
// The base of usable level objects. The use ray calls Action on the object it hits
// while that object's collider carries the tag "Usable"; a derived object untags
// itself while busy or done and tags itself "Usable" again to re-arm.
#include "engine/core/component.h"
#include "engine/core/describer_fwd.h"

namespace kestro {

class PuzzleSystem : public engine::Component {
    KESTRO_COMPONENT(PuzzleSystem, engine::Component)

public:
    virtual void Action() = 0;
};

}  // namespace kestro

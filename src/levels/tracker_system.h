#pragma once
// The second base of usable level objects: the use ray calls its Action after the
// PuzzleSystem's on the same object.
#include "engine/core/component.h"
#include "engine/core/describer_fwd.h"

namespace kestro {

class TrackerSystem : public engine::Component {
    KESTRO_COMPONENT(TrackerSystem, engine::Component)

public:
    virtual void Action() = 0;
};

}  // namespace kestro

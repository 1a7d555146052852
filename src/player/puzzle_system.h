#pragma once
// The base of every usable scene object: the use ray calls Action on the object
// it hits while its collider is tagged "Usable".
#include "engine/core/component.h"
#include "engine/core/describer_fwd.h"

namespace kestro {

class PuzzleSystem : public engine::Component {
    KESTRO_COMPONENT(PuzzleSystem, engine::Component)

public:
    virtual void Action() = 0;
};

// A second kind of usable; the use ray calls it after PuzzleSystem.Action on the same object.
class TrackerSystem : public engine::Component {
    KESTRO_COMPONENT(TrackerSystem, engine::Component)

public:
    virtual void Action() = 0;
};

}  // namespace kestro

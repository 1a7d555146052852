#pragma once
// A world pickup. So far only what the level driver's pickup loop reads; the
// identity, the use and the highlight are still to come.
#include "engine/core/component.h"
#include "engine/core/describer_fwd.h"

namespace kestro {

class KestroPickup : public engine::Component {
    KESTRO_COMPONENT(KestroPickup, engine::Component)

public:
    bool should_be_flushed = false;  // taken, about to be destroyed
};

}  // namespace kestro

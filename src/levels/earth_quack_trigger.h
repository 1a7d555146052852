#pragma once
// The earthquake shake, switched on by other triggers. Only what they use so far:
// being enabled; the shake itself comes with the level hazards.
#include "engine/core/component.h"
#include "engine/core/describer_fwd.h"

namespace kestro {

class EarthQuackTrigger : public engine::Component {
    KESTRO_COMPONENT(EarthQuackTrigger, engine::Component)
};

}  // namespace kestro

#pragma once
// Play statistics on the hub's object. Counting kills and time is still to come.
#include "engine/core/component.h"
#include "engine/core/describer_fwd.h"

namespace kestro {

class ScoreManager : public engine::Component {
    KESTRO_COMPONENT(ScoreManager, engine::Component)
};

}  // namespace kestro

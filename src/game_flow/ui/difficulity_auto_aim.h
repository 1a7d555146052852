#pragma once
// Shows its object only when the current difficulty offers auto-aim.
#include "engine/core/component.h"
#include "engine/core/describer_fwd.h"

namespace kestro {

class DifficulityAutoAim : public engine::Component {
    KESTRO_COMPONENT(DifficulityAutoAim, engine::Component)

public:
    void OnStart() override;
};

}  // namespace kestro

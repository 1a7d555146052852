#pragma once
// A catch volume: anything that enters it destroys the object it hangs under.
#include "engine/core/component.h"
#include "engine/core/describer_fwd.h"

namespace kestro {

class TargetZone : public engine::Component {
    KESTRO_COMPONENT(TargetZone, engine::Component)

public:
    void OnStart() override;
    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace kestro

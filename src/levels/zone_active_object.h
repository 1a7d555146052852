#pragma once
// A one-shot trigger: the player walks in and the first child of its object comes on.
#include "engine/core/component.h"
#include "engine/core/describer_fwd.h"

namespace kestro {

class ZoneActiveObject : public engine::Component {
    KESTRO_COMPONENT(ZoneActiveObject, engine::Component)

public:
    void OnStart() override;
    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace kestro

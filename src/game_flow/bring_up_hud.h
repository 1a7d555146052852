#pragma once
// A level trigger that brings the HUD up when the player walks in.
#include "engine/core/component.h"
#include "engine/core/describer_fwd.h"

namespace kestro {

class BringUpHUD : public engine::Component {
    KESTRO_COMPONENT(BringUpHUD, engine::Component)

public:
    void OnStart() override;
    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace kestro

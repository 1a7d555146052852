#pragma once
// The first-person player. So far the hub only switches look and input and
// reaches the NPC register; vitals, damage and death are still to come.
#include "enemies/npc_registry.h"
#include "engine/core/component.h"
#include "engine/core/describer_fwd.h"
#include "player/input_control.h"
#include "player/smooth_mouse_look.h"

namespace kestro {

class FPSPlayer : public engine::Component {
    KESTRO_COMPONENT(FPSPlayer, engine::Component)

public:
    engine::Ref<SmoothMouseLook> MouseLookComponent;
    engine::Ref<InputControl> InputComponent;
    engine::Ref<NPCRegistry> NPCRegistryComponent;
    bool crosshairEnabled = true;
    float hitTime = -10.0f;

    void Die() {}
    // Starts the hit marker; every weapon and arrow hit on a target calls it.
    void UpdateHitTime();
};

}  // namespace kestro

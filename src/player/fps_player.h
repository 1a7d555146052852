#pragma once
// The first-person player. The player issue fills in vitals, damage and death;
// the hub only switches look and input and reaches the NPC register.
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

    void Die() {}
};

}  // namespace kestro

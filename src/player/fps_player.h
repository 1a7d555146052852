#pragma once
// The first-person player. So far the hub switches look and input, reaches the
// NPC register and saves and restores the vitals and scrap; damage and death are
// still to come.
#include "enemies/npc_registry.h"
#include "engine/core/component.h"
#include "engine/core/describer_fwd.h"
#include "player/input_control.h"
#include "player/player_weapons.h"
#include "player/smooth_mouse_look.h"

namespace kestro {

class FPSPlayer : public engine::Component {
    KESTRO_COMPONENT(FPSPlayer, engine::Component)

public:
    float hitPoints = 100.0f;
    int scrapsAmount = 0;
    float thirstPoints = 0.0f;
    engine::Ref<PlayerWeapons> PlayerWeaponsComponent;
    engine::Ref<SmoothMouseLook> MouseLookComponent;
    engine::Ref<InputControl> InputComponent;
    engine::Ref<NPCRegistry> NPCRegistryComponent;
    bool crosshairEnabled = true;

    void Die() {}
};

}  // namespace kestro

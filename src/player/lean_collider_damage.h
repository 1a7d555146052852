#pragma once
// On the player's lean collider: NPC shots that hit it hurt the player.
#include "engine/core/component.h"
#include "engine/core/describer_fwd.h"

namespace kestro {

class FPSPlayer;

class LeanColliderDamage : public engine::Component {
    KESTRO_COMPONENT(LeanColliderDamage, engine::Component)

public:
    engine::Ref<FPSPlayer> FPSPlayerComponent;

    void OnStart() override;
    void ApplyDamage(float damage);
};

}  // namespace kestro

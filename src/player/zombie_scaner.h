#pragma once
// The player's near-zombie scanner: a trigger child that the auto-fire spell switches
// on for a moment, listing the living zombies inside it.
#include "engine/core/component.h"
#include "engine/core/describer_fwd.h"

namespace kestro {

class FPSPlayer;

class ZombieScaner : public engine::Component {
    KESTRO_COMPONENT(ZombieScaner, engine::Component)

public:
    engine::Ref<FPSPlayer> fpsPlayer;

    void OnStart() override;
    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace kestro

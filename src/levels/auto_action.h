#pragma once
// A one-shot trigger that uses a usable object for the player as they walk in.
#include "engine/core/component.h"
#include "engine/core/describer_fwd.h"

namespace kestro {

class PuzzleSystem;

class AutoAction : public engine::Component {
    KESTRO_COMPONENT(AutoAction, engine::Component)

public:
    engine::Ref<PuzzleSystem> _puzzleSystem;

    void OnStart() override;
    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace kestro

#pragma once
// A one-shot trigger: the player walks in, an animator starts, and optionally an
// earthquake shakes the view and a zombie herd comes on.
#include "engine/core/component.h"
#include "engine/core/describer_fwd.h"
#include "engine/core/scene_object.h"

namespace engine {
class Animator;
}

namespace kestro {

class EarthQuackTrigger;

class TriggerActiveAnimator : public engine::Component {
    KESTRO_COMPONENT(TriggerActiveAnimator, engine::Component)

public:
    engine::Ref<engine::Animator> _animator;
    bool hasEarthQuack = false;
    engine::Ref<EarthQuackTrigger> _earthQuackTrigger;  // its own object's, when it starts with hasEarthQuack
    bool hasZombieHerd = false;
    engine::Ref<engine::SceneObject> zombieHerd;

    void OnStart() override;
    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace kestro

#pragma once
// Chains animations: an animation event switches the next animated object on.
#include "engine/core/component.h"
#include "engine/core/describer_fwd.h"
#include "engine/core/scene_object.h"

namespace kestro {

class PlayAnimator : public engine::Component {
    KESTRO_COMPONENT(PlayAnimator, engine::Component)

public:
    engine::Ref<engine::SceneObject> nextAnim;

    void NextAnimator();
};

}  // namespace kestro

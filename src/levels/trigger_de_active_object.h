#pragma once
// A repeating trigger: each time the player walks in, an object goes off.
#include "engine/core/component.h"
#include "engine/core/describer_fwd.h"
#include "engine/core/scene_object.h"

namespace kestro {

class TriggerDeActiveObject : public engine::Component {
    KESTRO_COMPONENT(TriggerDeActiveObject, engine::Component)

public:
    engine::Ref<engine::SceneObject> _gameObject;

    void OnStart() override;
    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace kestro

#pragma once
// A repeating trigger: each time the player walks in, an object comes on.
#include "engine/core/component.h"
#include "engine/core/describer_fwd.h"
#include "engine/core/scene_object.h"

namespace kestro {

class SimpleActiveObject : public engine::Component {
    KESTRO_COMPONENT(SimpleActiveObject, engine::Component)

public:
    engine::Ref<engine::SceneObject> activeGameObject;

    void OnStart() override;
    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace kestro

#pragma once
// A sign that shows while the player stands near it: the first child of its object.
#include "engine/core/component.h"
#include "engine/core/describer_fwd.h"
#include "engine/core/scene_object.h"

namespace kestro {

class SignInteractableObject : public engine::Component {
    KESTRO_COMPONENT(SignInteractableObject, engine::Component)

public:
    void OnStart() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    engine::Ref<engine::SceneObject> sign_;
};

}  // namespace kestro

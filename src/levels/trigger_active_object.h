#pragma once
// A repeating trigger: each time the player walks in, the hub switches a list of
// objects on one after another. Scene events can also flip them all.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/describer_fwd.h"
#include "engine/core/scene_object.h"

namespace kestro {

class TriggerActiveObject : public engine::Component {
    KESTRO_COMPONENT(TriggerActiveObject, engine::Component)

public:
    std::vector<engine::Ref<engine::SceneObject>> objectsToActivate;
    float activationDelay = 0.1f;  // seconds after each object

    void OnStart() override;
    void OnTriggerEnter(engine::Collider& other) override;

    // Each object to the opposite of its own active state.
    void ToggleObjects();
};

}  // namespace kestro

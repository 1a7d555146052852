#pragma once
// A usable interface element in the world: a highlight from the pool floats above
// it while the player stands near. No level uses it yet.
#include <string>

#include "engine/core/describer_fwd.h"
#include "engine/core/math.h"
#include "engine/core/scene_object.h"
#include "game_flow/ui/base_ui_element.h"

namespace engine {
class BoxCollider;
class Button;
class Canvas;
class ParticleSystemComponent;
}  // namespace engine

namespace kestro {

class BaseInteractable : public BaseUIElement {
    KESTRO_COMPONENT(BaseInteractable, BaseUIElement)

public:
    static const int interact_hash;

    engine::Ref<engine::BoxCollider> closeup_collider;
    engine::Ref<engine::Button> interaction_button;
    engine::Ref<engine::Canvas> interactable_canvas;
    bool destroyed_after_first_encounter = false;
    bool destroyed_after_interaction = false;
    bool should_be_flushed = false;

    void Initialize() override;
    void ShowUI() override;
    void HideUI() override;
    // Destroys its object at once, whatever the delay says.
    void Terminate(float destructAfter) override;

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    engine::Vector3 interactable_up_vector{0.0f};
    engine::Ref<engine::ParticleSystemComponent> hpickup;
    engine::Ref<engine::Transform> _trans;
    engine::Ref<engine::SceneObject> highlight_;  // the pooled item hpickup plays on
};

}  // namespace kestro

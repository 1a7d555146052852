#pragma once
// An automatic door: its clip opens it from closed when the player walks in and
// plays it backwards from where it stands when the player leaves.
#include <string>

#include "engine/core/component.h"
#include "engine/core/describer_fwd.h"

namespace engine {
class Animation;
class AnimationState;
}  // namespace engine

namespace kestro {

class Door : public engine::Component {
    KESTRO_COMPONENT(Door, engine::Component)

public:
    engine::Ref<engine::Animation> anim;  // its own object's, when it starts
    float AnimSpeed = 1.0f;
    std::string _animName;  // anim's default clip, when it starts

    void OnStart() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    // The default clip's play head; null without one.
    engine::AnimationState* Clip() const;
};

}  // namespace kestro

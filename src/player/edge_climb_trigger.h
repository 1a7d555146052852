#pragma once
// Ledges: EdgeClimbTrigger pulls the player up while he stays in its trigger,
// EdgeClimbTriggerActivate switches a ledge trigger on when anything enters its
// own, and KeepForwardEdge walks the player forward while he is inside it.
#include "engine/core/component.h"
#include "engine/core/describer_fwd.h"
#include "engine/core/routine.h"
#include "engine/core/scene_object.h"

namespace engine {
class AudioSource;
class BoxCollider;
class Collider;
}

namespace kestro {

class EdgeClimbTrigger : public engine::Component {
    KESTRO_COMPONENT(EdgeClimbTrigger, engine::Component)

public:
    float upwardPullForce = 0.3f;  // velocity change per physics step, metres per second
    engine::Ref<engine::SceneObject> _playerObj;
    bool playClimbingAudio = true;
    engine::Ref<engine::AudioSource> _audioSource;
    bool playEdgeAudio = false;
    bool hasAnotherEdge = false;
    engine::Ref<engine::BoxCollider> edge2;

    void OnStart() override;
    void OnTriggerStay(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    void Action() {}

private:
    engine::Routine RestEdge2();

    engine::RoutineHandle edge2_routine_;  // one at a time, restarted while the player stays
};

class EdgeClimbTriggerActivate : public engine::Component {
    KESTRO_COMPONENT(EdgeClimbTriggerActivate, engine::Component)

public:
    engine::Ref<engine::BoxCollider> triggerToActivate;

    void OnTriggerEnter(engine::Collider& other) override;
};

class KeepForwardEdge : public engine::Component {
    KESTRO_COMPONENT(KeepForwardEdge, engine::Component)

public:
    engine::Ref<engine::SceneObject> playerObj;

    void OnStart() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    void SetForcedWalk(const engine::Collider& other, bool active);
};

}  // namespace kestro

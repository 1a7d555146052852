#pragma once
// Starts a look-at sequence: hides the HUD, empties the player's hands, lets the
// target look hold the view for its `lookingTime`, then gives everything back.
// Level scripts call StartLooking; the player entering the trigger starts it too.
#include "engine/core/component.h"
#include "engine/core/describer_fwd.h"
#include "engine/core/routine.h"
#include "engine/core/scene_event.h"

namespace kestro {

class CameraTargetLook;

class StartLookAtTarget : public engine::Component {
    KESTRO_COMPONENT(StartLookAtTarget, engine::Component)

public:
    engine::Ref<CameraTargetLook> _cameraTargetLook;
    engine::SceneEventList OnActionTriggered;
    engine::SceneEventList EndActionTriggered;
    bool hasOnTriggerEnter = true;

    void OnTriggerEnter(engine::Collider& other) override;

    void StartLooking();

private:
    engine::Routine LookAtSequence();
};

}  // namespace kestro

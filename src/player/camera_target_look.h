#pragma once
// A scene object the player's view is turned to: while looking, each frame
// eases the look's angles a share of the way toward facing this object; with
// `hasReturn` it turns the main camera itself toward the object instead.
#include "engine/core/component.h"
#include "engine/core/describer_fwd.h"
#include "engine/core/routine.h"
#include "engine/core/scene_object.h"

namespace kestro {

class SmoothMouseLook;

class CameraTargetLook : public engine::Component {
    KESTRO_COMPONENT(CameraTargetLook, engine::Component)

public:
    engine::Ref<engine::Transform> lookTarget;  // the main camera's transform, taken at start
    bool _isLooking = false;
    engine::Ref<SmoothMouseLook> smoothMouseLook;
    float rotationSpeed = 1.0f;
    float lookingTime = 3.0f;  // seconds the look-at sequence holds the view
    engine::RoutineHandle lookRoutine;  // the running angle ease
    bool hasReturn = false;
    bool _hasReturnStart = false;
    bool hasEventStartLook = false;
    engine::Ref<engine::SceneObject> activeObject;  // switched on when a look starts

    void OnStart() override;
    void OnFrame() override;

    void Action();
    void LookWithReturn();
    engine::Routine SmoothLookAt(float targetX, float targetY);

private:
    void EaseViewToward();
    void TurnCameraToward();
};

}  // namespace kestro

#pragma once
// The first-person look on the player's camera pivot: yaw and pitch from the
// input component's look fields, scaled by the time scale, held within limits
// (pitch minus the weapon's recoil) and eased toward by the smoothing factor.
// Switched off by the hub while a level starts.
#include "engine/core/component.h"
#include "engine/core/describer_fwd.h"
#include "engine/core/math.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"

namespace kestro {

class InputControl;

class SmoothMouseLook : public engine::Component {
    KESTRO_COMPONENT(SmoothMouseLook, engine::Component)

public:
    engine::Ref<InputControl> InputComponent;
    engine::Ref<engine::SceneObject> playerObj;
    float sensitivity = 4.0f;
    float sensitivityAmt = 4.0f;
    float minimumX = -360.0f;  // yaw limits, degrees
    float maximumX = 360.0f;
    float minimumY = -85.0f;  // pitch limits, degrees
    float maximumY = 85.0f;
    float rotationX = 0.0f;
    float rotationY = 0.0f;
    engine::Quaternion xQuaternion = engine::kIdentityRotation;
    engine::Quaternion yQuaternion = engine::kIdentityRotation;
    float inputY = 0.0f;           // the pitch shown: rotationY + recoilY
    float horizontalDelta = 0.0f;  // signed yaw change of this frame, in (-180, 180]
    float smoothSpeed = 0.35f;
    float smoothSpeedHolder = 0.0f;
    float playerMovedTime = 0.0f;  // game time the player was last moved by a script
    engine::Quaternion originalRotation = engine::kIdentityRotation;
    engine::Ref<engine::Transform> myTransform;
    float recoilX = 0.0f;
    float recoilY = 0.0f;
    bool dzAiming = false;
    bool invertVerticalLook = false;
    bool thirdPerson = false;
    bool tpIdleCamRotate = false;

    // The remainder of angle / 360 (with the angle's sign), clamped to [min, max].
    static float ClampAngle(float angle, float min, float max);
    // The look pivot of a player's rig: on the player or beside it under the rig's root.
    static engine::Ref<SmoothMouseLook> OfPlayer(const engine::SceneObject& player);
    // Takes the hub's look sensitivity; a value that is not a finite number keeps the current one.
    void ApplySensitivity();

    void OnStart() override;
    void OnFrame() override;

private:
    void SetCursorFree(bool free) const;
    void TurnAngles(float lookX, float lookY, float scale);
    void TurnPivot(const engine::Time& time);
};

}  // namespace kestro

#pragma once
// The player camera on the main camera of a level: it sits on the player's look
// pivot with head bob, a dip on landing and a lean to the side, or behind the
// player in the third-person view; at death blood covers the screen over 2 s.
// `playerObj` is how anything that starts before the level start has found the
// player reaches it.
#include "engine/core/component.h"
#include "engine/core/describer_fwd.h"
#include "engine/core/math.h"
#include "engine/core/scene_object.h"

namespace engine {
class BloodOnScreen;
class CharacterController;
}  // namespace engine

namespace kestro {

class InputControl;
class SmoothMouseLook;

class CameraControl : public engine::Component {
    KESTRO_COMPONENT(CameraControl, engine::Component)

public:
    engine::Ref<engine::SceneObject> gun;
    engine::Ref<engine::SceneObject> playerObj;
    engine::Ref<engine::SceneObject> weaponObj;  // the player's weapon holder
    // The player components it drives, taken at start.
    engine::Ref<InputControl> InputComponent;
    engine::Ref<SmoothMouseLook> MouseLookComponent;
    engine::Ref<engine::CharacterController> controller;
    // Head bob while walking on the ground.
    float bobAmplitude = 0.04f;  // metres up and down
    float bobStride = 1.6f;      // metres walked per bob cycle
    float bobPhase = 0.0f;
    // The dip on landing: metres per m/s of fall speed, its limit and its recovery speed.
    float landDipPerSpeed = 0.015f;
    float maxLandDip = 0.25f;
    float landRecoverSpeed = 0.8f;
    float landDip = 0.0f;
    // Leaning: side offset, roll and how fast the lean follows its buttons.
    float leanDistance = 0.35f;
    float leanRoll = 12.0f;
    float leanSpeed = 4.0f;
    float leanAmt = 0.0f;  // -1 left .. 1 right
    // The third-person view, toggled by "Toggle Camera": the camera sits behind the
    // eye at zoomDistance + currentDistance (the wheel's zoom, and the base distance
    // after a wall has pulled the camera in).
    bool thirdPersonActive = false;
    float thirdPersonDistance = 2.5f;
    float minZoomDistance = 1.0f;
    float maxZoomDistance = 5.0f;
    float zoomStep = 0.5f;  // metres per wheel notch
    float zoomDistance = 0.0f;
    float currentDistance = 0.0f;
    // A kick given to the camera (a hit) eases back onto the view at this rate per second.
    float kickRecovery = 6.0f;
    engine::Ref<engine::SceneObject> flashLight;
    engine::Ref<engine::BloodOnScreen> _cameraFilterPackAaaBloodOnScreen;
    float elapsedTime = 0.0f;
    bool _isDead = false;
    bool useCustomRotation = false;
    engine::Quaternion customRotation = engine::kIdentityRotation;

    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    void OnEnable() override;
    void OnLateFrame() override;

    void DieEffectOnCamera();
    void SetCustomRotation(const engine::Quaternion& rotation);

private:
    void RunDeathRamp(float deltaTime);
    void FollowThirdPersonToggle();
    engine::Vector3 FirstPersonOffset(const engine::Transform& pivot, float deltaTime);
    engine::Vector3 ThirdPersonPosition(const engine::Vector3& eye, const engine::Quaternion& view);
    engine::Quaternion EaseKick(const engine::Quaternion& view, float deltaTime);

    engine::Vector3 pivotOffset_{0.0f};  // the camera's place above the pivot in the scene
    float standingHeight_ = 0.0f;
    bool wasGrounded_ = true;
    float lastFallSpeed_ = 0.0f;
    bool placed_ = false;  // the camera holds the view it was given last frame
    engine::Quaternion lastView_ = engine::kIdentityRotation;
    engine::Quaternion kick_ = engine::kIdentityRotation;
};

}  // namespace kestro

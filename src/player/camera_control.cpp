/*
 * Places the camera every late frame from the player's look pivot: in first person with head bob,
 * landing dip and lean, or behind the eye in third person. OnStart resolves the player's
 * components, and without a look component OnLateFrame does nothing. Both placements send their
 * rotation through EaseKick, which compares the camera's present rotation with last frame's view,
 * so it has to run before the new rotation is written. The death ramp is separate: it runs in
 * OnFrame and needs just the blood filter and _isDead.
 */
#include "player/camera_control.h"

#include <algorithm>
#include <cmath>

#include "engine/core/describer.h"
#include "engine/core/world.h"
#include "engine/input/input_service.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/physics.h"
#include "engine/render/camera/camera_component.h"
#include "engine/render/filters/blood_on_screen.h"
#include "player/input_control.h"
#include "player/smooth_mouse_look.h"

namespace kestro {

KESTRO_REGISTER(CameraControl)

void CameraControl::Describe(engine::Describer<CameraControl>& d) {
    using C = CameraControl;
    d.Field("gun", &C::gun)
        .Field("playerObj", &C::playerObj)
        .Field("weaponObj", &C::weaponObj)
        .Field("InputComponent", &C::InputComponent)
        .Field("MouseLookComponent", &C::MouseLookComponent)
        .Field("controller", &C::controller)
        .Field("bobAmplitude", &C::bobAmplitude)
        .Field("bobStride", &C::bobStride)
        .Field("bobPhase", &C::bobPhase)
        .Field("landDipPerSpeed", &C::landDipPerSpeed)
        .Field("maxLandDip", &C::maxLandDip)
        .Field("landRecoverSpeed", &C::landRecoverSpeed)
        .Field("landDip", &C::landDip)
        .Field("leanDistance", &C::leanDistance)
        .Field("leanRoll", &C::leanRoll)
        .Field("leanSpeed", &C::leanSpeed)
        .Field("leanAmt", &C::leanAmt)
        .Field("thirdPersonActive", &C::thirdPersonActive)
        .Field("thirdPersonDistance", &C::thirdPersonDistance)
        .Field("minZoomDistance", &C::minZoomDistance)
        .Field("maxZoomDistance", &C::maxZoomDistance)
        .Field("zoomStep", &C::zoomStep)
        .Field("zoomDistance", &C::zoomDistance)
        .Field("currentDistance", &C::currentDistance)
        .Field("kickRecovery", &C::kickRecovery)
        .Field("flashLight", &C::flashLight)
        .Field("_cameraFilterPackAaaBloodOnScreen", &C::_cameraFilterPackAaaBloodOnScreen)
        .Field("elapsedTime", &C::elapsedTime)
        .Field("_isDead", &C::_isDead)
        .Field("useCustomRotation", &C::useCustomRotation)
        .Field("customRotation", &C::customRotation);
}

namespace {

// Casts of the camera see the world, not the player's own body and lean collider.
constexpr int kViewBlockers = engine::kDefaultRaycastLayers & ~(1 << 11) & ~(1 << 20);
constexpr float kViewClearance = 0.2f;  // metres kept between the camera and a wall

}  // namespace

void CameraControl::OnCreate() {
    // A filter assigned in the scene wins; otherwise the one on this same object is taken.
    if (!_cameraFilterPackAaaBloodOnScreen) _cameraFilterPackAaaBloodOnScreen = GetComponent<engine::BloodOnScreen>();
}

void CameraControl::OnStart() {
    // The main camera's CameraControl decides who the player is, and its reference replaces the
    // local one even when it is empty.
    if (engine::Ref<engine::Camera> camera = engine::Camera::Main())
        if (auto control = camera->GetComponent<CameraControl>()) playerObj = control->playerObj;
    const engine::SceneObject* player = playerObj.Get();
    if (player == nullptr) return;
    InputComponent = player->GetComponent<InputControl>();
    controller = player->GetComponent<engine::CharacterController>();
    MouseLookComponent = SmoothMouseLook::OfPlayer(*player);
    // The capsule height at this moment counts as standing, so the player has to start upright for
    // crouching to lower the eye by the right amount.
    if (const engine::CharacterController* body = controller.Get()) standingHeight_ = body->ScaledHeight();
    // A world-space difference, added later without rotation, so it keeps its direction when the
    // player turns.
    if (const SmoothMouseLook* look = MouseLookComponent.Get())
        pivotOffset_ = GetTransform().Position() - look->GetTransform().Position();
}

// Back on after a script held the camera: it takes the player's view as it is.
void CameraControl::OnEnable() { placed_ = false; }

void CameraControl::OnFrame() { RunDeathRamp(engine::GameTime().delta_time); }

// The amount climbs to 1.5 in two seconds: after 1 s it is 1.5 * 0.5 = 0.75. Reaching 1.5 ends the
// ramp through the early return, and a filter already that strong is left as it is.
void CameraControl::RunDeathRamp(float deltaTime) {
    engine::BloodOnScreen* blood = _cameraFilterPackAaaBloodOnScreen.Get();
    if (!_isDead || blood == nullptr || blood->settings.amount >= 1.5f) return;
    elapsedTime += deltaTime;
    blood->settings.amount = 1.5f * engine::Clamp01(elapsedTime * 0.5f);
}

void CameraControl::OnLateFrame() {
    SmoothMouseLook* look = MouseLookComponent.Get();
    if (look == nullptr) return;
    // Dereferences MouseLookComponent without a test, so it must stay below the null check above.
    FollowThirdPersonToggle();
    const float deltaTime = engine::GameTime().delta_time;
    const engine::Transform& pivot = look->GetTransform();
    const engine::Vector3 eye = pivot.Position() + pivotOffset_;
    engine::Transform& self = GetTransform();
    if (thirdPersonActive) {
        // Third person composes the view from the look's stored rotations, where first person
        // reads the pivot's transform.
        const engine::Quaternion view = look->originalRotation * look->xQuaternion * look->yQuaternion;
        self.SetPositionAndRotation(ThirdPersonPosition(eye, view), EaseKick(view, deltaTime));
        return;
    }
    currentDistance = 0.0f;
    const engine::Vector3 offset = FirstPersonOffset(pivot, deltaTime);
    // Full right lean gives -12 degrees about the forward axis with the default leanRoll.
    // Multiplied on the right of the pivot's rotation, the roll turns about the view's own axis.
    const engine::Quaternion roll = engine::AngleAxis(-leanAmt * leanRoll, engine::kVectorForward);
    self.SetPositionAndRotation(eye + offset, EaseKick(pivot.Rotation() * roll, deltaTime));
}

// Whatever turned the camera since the last frame (a hit's kick) stays as an
// offset on the view and eases away.
engine::Quaternion CameraControl::EaseKick(const engine::Quaternion& view, float deltaTime) {
    // lastView_ is stored without the kick, so this difference holds what was left of the old kick
    // plus any turn added since. After OnEnable placed_ is false, and turns made while the
    // component was off are not taken for a kick.
    if (placed_) kick_ = glm::inverse(lastView_) * GetTransform().Rotation();
    placed_ = true;
    // At the default rate of 6 a 0.02 s frame removes 12 percent of the remaining kick; a frame of
    // 1/6 s or longer removes it whole.
    kick_ = engine::Slerp(kick_, engine::kIdentityRotation, engine::Clamp01(kickRecovery * deltaTime));
    lastView_ = view;
    return view * kick_;
}

void CameraControl::FollowThirdPersonToggle() {
    SmoothMouseLook& look = *MouseLookComponent;
    if (const InputControl* input = InputComponent.Get(); input != nullptr && input->toggleCameraDown)
        thirdPersonActive = !thirdPersonActive;
    look.thirdPerson = thirdPersonActive;
    if (!thirdPersonActive) return;
    // Zoom is an offset from thirdPersonDistance, so the limits are shifted by it: with the
    // defaults it stays in -1.5 .. 2.5, which keeps the total in 1 .. 5 metres. A positive wheel
    // value brings the camera closer.
    if (const auto* devices = Object().GetWorld().GetService<engine::InputService>())
        zoomDistance = std::clamp(zoomDistance - devices->GetAxisRaw("Mouse Scroll Wheel") * zoomStep,
                                  minZoomDistance - thirdPersonDistance, maxZoomDistance - thirdPersonDistance);
}

// Returns a world-space offset from the eye. It also advances the bob, dip and lean, so it must
// run once per frame.
engine::Vector3 CameraControl::FirstPersonOffset(const engine::Transform& pivot, float deltaTime) {
    engine::Vector3 offset{0.0f};
    if (const engine::CharacterController* body = controller.Get()) {
        // Crouching and lying down shrink the capsule; the eye goes down with its top.
        offset.y += body->ScaledHeight() - standingHeight_;
        const engine::Vector3 velocity = body->Velocity();
        const bool grounded = body->IsGrounded();
        // Uses the fall speed stored on the previous frame, because the landing may already have
        // stopped the body; the stores below must therefore come after this. With the defaults a
        // 10 m/s fall adds 0.15 m, and 20 m/s would give 0.3 but is held at 0.25.
        if (grounded && !wasGrounded_)
            landDip = std::min(maxLandDip, landDip + lastFallSpeed_ * landDipPerSpeed);
        wasGrounded_ = grounded;
        lastFallSpeed_ = std::max(0.0f, -velocity.y);
        const float walked = glm::length(engine::Vector3(velocity.x, 0.0f, velocity.z)) * deltaTime;
        // With the default stride, 0.4 m walked moves the phase by 0.25, the top of the sine.
        // Standing or airborne, the phase runs to the nearer end, 0 or 1, where the sine is zero,
        // so the eye settles without a jump.
        if (grounded && walked > 0.0f)
            bobPhase = engine::Repeat(bobPhase + walked / bobStride, 1.0f);
        else
            bobPhase = engine::MoveTowards(bobPhase, bobPhase < 0.5f ? 0.0f : 1.0f, deltaTime);
        offset.y += std::sin(bobPhase * 2.0f * 3.14159265f) * bobAmplitude;
    }
    landDip = engine::MoveTowards(landDip, 0.0f, landRecoverSpeed * deltaTime);
    offset.y -= landDip;

    const InputControl* input = InputComponent.Get();
    // Holding both buttons cancels out to 0, as does having no input component.
    const float wanted = input == nullptr ? 0.0f : (input->leanRightHold ? 1.0f : 0.0f) - (input->leanLeftHold ? 1.0f : 0.0f);
    leanAmt = engine::MoveTowards(leanAmt, wanted, leanSpeed * deltaTime);
    // Built from yaw alone, so looking up or down does not tilt the lean off the horizontal.
    const engine::Vector3 side = engine::AngleAxis(pivot.EulerAngles().y, engine::kVectorUp) * engine::kVectorRight;
    float reach = leanAmt * leanDistance;
    // A wall beside the player stops the lean short of it.
    engine::RaycastHit hit;
    // The ray reaches further than the lean by the clearance: at a full 0.35 m lean a wall 0.4 m
    // away is hit and leaves 0.2 m of reach. A wall closer than the clearance leaves none.
    const float direction = reach < 0.0f ? -1.0f : 1.0f;
    if (reach != 0.0f && engine::Physics::Raycast(pivot.Position(), side * direction,
                                                  std::fabs(reach) + kViewClearance, hit, kViewBlockers))
        reach = direction * std::max(0.0f, hit.distance - kViewClearance);
    return offset + side * reach;
}

engine::Vector3 CameraControl::ThirdPersonPosition(const engine::Vector3& eye, const engine::Quaternion& view) {
    const engine::Vector3 back = -(view * engine::kVectorForward);
    float distance = thirdPersonDistance + zoomDistance;
    // Pulled in where a wall would come between the player and the camera.
    engine::RaycastHit hit;
    if (engine::Physics::Raycast(eye, back, distance + kViewClearance, hit, kViewBlockers))
        distance = std::max(0.0f, hit.distance - kViewClearance);
    // Stored so that zoomDistance + currentDistance equals the real distance: with a zoom of 1 and
    // a wall cutting 3.5 m to 2, this becomes 1.
    currentDistance = distance - zoomDistance;
    return eye + back * distance;
}

// The flag starts the ramp in OnFrame; the filter is enabled here because the ramp changes just
// its amount.
void CameraControl::DieEffectOnCamera() {
    if (engine::BloodOnScreen* blood = _cameraFilterPackAaaBloodOnScreen.Get()) blood->SetEnabled(true);
    _isDead = true;
}

void CameraControl::SetCustomRotation(const engine::Quaternion& rotation) {
    customRotation = rotation;
    useCustomRotation = true;
}

}  // namespace kestro

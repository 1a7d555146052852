/*
 * Turns look input into a rotation of the camera pivot. OnStart comes first: it finds the input
 * component and stores the parent's heading and the full smoothing factor. OnFrame then feeds the
 * input to TurnAngles, which updates yaw, pitch and their quaternions, and TurnPivot eases the
 * pivot toward them. In third person the angles still advance but the pivot is left alone.
 */
#include "player/smooth_mouse_look.h"

#include <algorithm>
#include <cmath>

#include "engine/core/describer.h"
#include "engine/core/world.h"
#include "engine/input/input_service.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera/camera_component.h"
#include "game_flow/game_manager.h"
#include "player/camera_control.h"
#include "player/input_control.h"

namespace kestro {

KESTRO_REGISTER(SmoothMouseLook)

void SmoothMouseLook::Describe(engine::Describer<SmoothMouseLook>& d) {
    using C = SmoothMouseLook;
    d.Field("InputComponent", &C::InputComponent)
        .Field("playerObj", &C::playerObj)
        .Field("sensitivity", &C::sensitivity)
        .Field("sensitivityAmt", &C::sensitivityAmt)
        .Field("minimumX", &C::minimumX)
        .Field("maximumX", &C::maximumX)
        .Field("minimumY", &C::minimumY)
        .Field("maximumY", &C::maximumY)
        .Field("rotationX", &C::rotationX)
        .Field("rotationY", &C::rotationY)
        .Field("xQuaternion", &C::xQuaternion)
        .Field("yQuaternion", &C::yQuaternion)
        .Field("inputY", &C::inputY)
        .Field("horizontalDelta", &C::horizontalDelta)
        .Field("smoothSpeed", &C::smoothSpeed)
        .Field("smoothSpeedHolder", &C::smoothSpeedHolder)
        .Field("playerMovedTime", &C::playerMovedTime)
        .Field("originalRotation", &C::originalRotation)
        .Field("myTransform", &C::myTransform)
        .Field("recoilX", &C::recoilX)
        .Field("recoilY", &C::recoilY)
        .Field("dzAiming", &C::dzAiming)
        .Field("invertVerticalLook", &C::invertVerticalLook)
        .Field("thirdPerson", &C::thirdPerson)
        .Field("tpIdleCamRotate", &C::tpIdleCamRotate);
}

// The remainder is taken before the clamp, so 370 becomes 10. Yaw limits of -360 and 360 therefore
// wrap the view round, while pitch limits of -85 and 85 stop it.
float SmoothMouseLook::ClampAngle(float angle, float min, float max) {
    return std::clamp(std::fmod(angle, 360.0f), min, max);
}

engine::Ref<SmoothMouseLook> SmoothMouseLook::OfPlayer(const engine::SceneObject& player) {
    return player.GetTransform().Root().Object().GetComponentInChildren<SmoothMouseLook>(true);
}

// Both fields are written together, but TurnAngles scales the input by sensitivityAmt alone.
void SmoothMouseLook::ApplySensitivity() {
    const GameManager* hub = GameManager::instance();
    if (hub == nullptr || !std::isfinite(hub->rotateSensitivity)) return;
    sensitivity = sensitivityAmt = hub->rotateSensitivity;
}

void SmoothMouseLook::OnStart() {
    if (engine::Ref<engine::Camera> camera = engine::Camera::Main())
        if (auto control = camera->GetComponent<CameraControl>()) playerObj = control->playerObj;
    if (playerObj) InputComponent = playerObj->GetComponent<InputControl>();
    if (auto body = GetComponent<engine::Rigidbody>()) body->constraints |= engine::kFreezeRotation;

    myTransform = &GetTransform();
    // Roll is dropped from the parent's rotation so the look starts level. Without a parent,
    // originalRotation keeps the value it has.
    if (const engine::Transform* parent = myTransform->Parent()) {
        const engine::Vector3 euler = parent->EulerAngles();
        originalRotation = engine::Euler(euler.x, euler.y, 0.0f);
    }
    ApplySensitivity();
    SetCursorFree(false);
    // The starting smoothSpeed becomes the ceiling that TurnPivot climbs back to after the factor
    // has been lowered.
    smoothSpeedHolder = smoothSpeed;
}

void SmoothMouseLook::OnFrame() {
    const engine::Time& time = engine::GameTime();
    // While the game is paused the cursor is freed and the angles stand still. Returning here also
    // keeps TurnPivot from dividing by a zero time scale.
    if (time.time_scale <= 0.0f || time.smooth_delta_time <= 0.0f) {
        SetCursorFree(true);
        return;
    }
    SetCursorFree(false);

    const float previousYaw = rotationX;
    const InputControl* input = InputComponent.Get();
    TurnAngles(input != nullptr ? input->lookX : 0.0f, input != nullptr ? input->lookY : 0.0f, time.time_scale);
    // Wrapping removes the jump at a full turn: from 359 to 1 the difference of -358 becomes 2. A
    // small turn back, from 1 to -1, becomes 358 and the next line makes it -2.
    const float change = std::clamp(engine::Repeat(rotationX - previousYaw, 360.0f), 0.0f, 360.0f);
    horizontalDelta = change > 180.0f ? change - 360.0f : change;
    if (thirdPerson) return;
    TurnPivot(time);
}

void SmoothMouseLook::TurnAngles(float lookX, float lookY, float scale) {
    const float turnX = lookX * sensitivityAmt * scale;
    const float turnY = lookY * sensitivityAmt * scale;
    // While dzAiming is set the input does not turn the view, though recoil and the limits below
    // still apply.
    if (!dzAiming) {
        rotationX += turnX;
        rotationY += invertVerticalLook ? -turnY : turnY;
    }
    // A kick that would push the view past a limit becomes part of the view.
    if (recoilY > maximumY - turnY) {
        rotationY += recoilY;
        recoilY = 0.0f;
    }
    if (recoilX > maximumX - turnX) {
        rotationX += recoilX;
        recoilX = 0.0f;
    }
    rotationX = ClampAngle(rotationX, minimumX, maximumX);
    // Recoil is taken out of the limits so that the sum stays within them. With recoilY at 5 the
    // stored pitch runs from -90 to 80, and the pitch shown from -85 to 85.
    rotationY = ClampAngle(rotationY, minimumY - recoilY, maximumY - recoilY);
    inputY = recoilY + rotationY;
    xQuaternion = engine::AngleAxis(rotationX + recoilX, engine::kVectorUp);
    yQuaternion = engine::AngleAxis(rotationY + recoilY, -engine::kVectorRight);
}

void SmoothMouseLook::TurnPivot(const engine::Time& time) {
    // Each frame closes delta_time / 20 of the remaining gap, so recovery is slow: half of it
    // takes about 14 seconds.
    if (smoothSpeed < smoothSpeedHolder)
        smoothSpeed += (smoothSpeedHolder - smoothSpeed) * engine::Clamp01(time.delta_time / 20.0f);

    engine::Transform& pivot = myTransform ? *myTransform : GetTransform();
    // The order matters: the parent's heading, then yaw, then pitch about the already yawed axis.
    const engine::Quaternion target = originalRotation * xQuaternion * yQuaternion;
    // For 0.1 seconds after a scripted move the pivot snaps to the target instead of gliding
    // there. Otherwise a frame of 1/60 second at time scale 1 gives a factor of smoothSpeed
    // itself, 0.35 by default.
    if (time.time > static_cast<double>(playerMovedTime) + 0.1)
        pivot.SetRotation(engine::Slerp(pivot.Rotation(), target,
                                        smoothSpeed * time.smooth_delta_time * 60.0f / time.time_scale));
    else
        pivot.SetRotation(target);
    // Interpolating between two rotations can bring in roll; rebuilding from pitch and yaw keeps
    // the horizon level.
    const engine::Vector3 euler = pivot.EulerAngles();
    pivot.SetRotation(engine::Euler(euler.x, euler.y, 0.0f));
}

// OnFrame calls this every frame, so a cursor state set elsewhere lasts only until the next one.
void SmoothMouseLook::SetCursorFree(bool free) const {
    auto* input = Object().GetWorld().GetService<engine::InputService>();
    if (input == nullptr) return;
    input->SetCursorLocked(!free);
    input->SetCursorVisible(free);
}

}  // namespace kestro

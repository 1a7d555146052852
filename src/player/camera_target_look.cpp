/*
 * Turns the player's view toward this object in one of two ways. Action sets _isLooking, and while
 * hasReturn is off each frame starts a fresh routine that eases the mouse look's angles.
 * LookWithReturn sets _hasReturnStart, and the main camera's own transform is then turned until it
 * nearly faces the object. Both need the camera transform that OnStart takes, and the first also
 * needs the mouse look.
 */
#include "player/camera_target_look.h"

#include <cmath>

#include "engine/core/describer.h"
#include "engine/core/world.h"
#include "engine/render/camera/camera_component.h"
#include "player/camera_control.h"
#include "player/smooth_mouse_look.h"

namespace kestro {

KESTRO_REGISTER(CameraTargetLook)

void CameraTargetLook::Describe(engine::Describer<CameraTargetLook>& d) {
    using C = CameraTargetLook;
    d.Field("lookTarget", &C::lookTarget)
        .Field("_isLooking", &C::_isLooking)
        .Field("smoothMouseLook", &C::smoothMouseLook)
        .Field("rotationSpeed", &C::rotationSpeed)
        .Field("lookingTime", &C::lookingTime)
        .Field("hasReturn", &C::hasReturn)
        .Field("_hasReturnStart", &C::_hasReturnStart)
        .Field("hasEventStartLook", &C::hasEventStartLook)
        .Field("activeObject", &C::activeObject)
        .Method("Action", &C::Action)
        .Method("LookWithReturn", &C::LookWithReturn);
}

void CameraTargetLook::OnStart() {
    engine::Ref<engine::Camera> camera = engine::Camera::Main();
    if (!camera) return;
    lookTarget = &camera->GetTransform();
    // A look assigned in the scene is kept; the search through the camera's player is the
    // fallback.
    if (smoothMouseLook) return;
    if (auto control = camera->GetComponent<CameraControl>())
        if (const engine::SceneObject* player = control->playerObj.Get()) smoothMouseLook = SmoothMouseLook::OfPlayer(*player);
}

void CameraTargetLook::OnFrame() {
    if (!hasReturn) {
        if (!lookTarget || !_isLooking || !smoothMouseLook) return;
        EaseViewToward();
    }
    if (_hasReturnStart && lookTarget) TurnCameraToward();
}

void CameraTargetLook::EaseViewToward() {
    engine::Transform& self = GetTransform();
    // Read before LookAt below changes this object's rotation.
    const engine::Quaternion inverse = glm::inverse(self.Rotation());
    const engine::Quaternion camera = lookTarget->Rotation();
    self.LookAt(lookTarget->Position());
    const engine::Vector3 e = engine::EulerAngles(inverse * camera);
    const SmoothMouseLook& look = *smoothMouseLook;
    // When the camera faces an object that faces it back, their yaws differ by 180 and the target
    // equals the present angle. With e.y at 170 the target is 10 degrees further. Pitch is folded
    // to a signed angle, so 350 counts as -10.
    const float targetX = look.rotationX + (180.0f - e.y);
    const float targetY = look.rotationY + (e.x < 180.0f ? e.x : e.x - 360.0f);
    // The previous ease is stopped first so that two routines never write the same angles.
    StopRoutine(lookRoutine);
    lookRoutine = StartRoutine(SmoothLookAt(targetX, targetY));
}

void CameraTargetLook::TurnCameraToward() {
    engine::Transform& camera = *lookTarget;
    const engine::Quaternion toward = engine::LookRotation(GetTransform().Position() - camera.Position());
    // Each step covers a share of the remaining angle and so slows toward the end; the 2 degree
    // limit ends it and clears the request.
    if (engine::Angle(camera.Rotation(), toward) > 2.0f)
        camera.SetRotation(engine::Slerp(camera.Rotation(), toward, rotationSpeed * engine::GameTime().delta_time));
    else
        _hasReturnStart = false;
}

void CameraTargetLook::Action() {
    if (hasEventStartLook && activeObject) activeObject->SetActive(true);
    _isLooking = true;
}

void CameraTargetLook::LookWithReturn() {
    _hasReturnStart = true;
    if (hasEventStartLook && activeObject) activeObject->SetActive(true);
}

engine::Routine CameraTargetLook::SmoothLookAt(float targetX, float targetY) {
    const engine::Ref<SmoothMouseLook> look = smoothMouseLook;
    if (!look) co_return;
    float elapsed = 0.0f;
    const float startRotationX = look->rotationX;
    const float startRotationY = look->rotationY;
    // The look is tested again after each wait, since it is used across frames.
    while (look) {
        elapsed += engine::GameTime().delta_time * rotationSpeed;
        // Progress is time multiplied by rotationSpeed, so a speed of 2 covers the whole way in
        // half a second.
        const float t = engine::Clamp01(elapsed);
        look->rotationX = startRotationX + (targetX - startRotationX) * t;
        look->rotationY = startRotationY + (targetY - startRotationY) * t;
        if (std::fabs(look->rotationX - targetX) < 2.0f) break;
        co_await engine::NextFrame();
        if (elapsed >= 1.0f) break;
    }
    // Clears the handle of a routine that ended by itself.
    lookRoutine = {};
}

}  // namespace kestro

#pragma once
// The weapon root's pose under the camera: raised to the sights while the
// player aims, swaying behind the look, bobbing with the walk and kicked back
// by shots, and out of sight in the third-person view. Also the aiming
// settings the zoom and the reticle read.
#include "engine/core/component.h"
#include "engine/core/describer_fwd.h"
#include "engine/core/math.h"

namespace kestro {

class FPSPlayer;

class Ironsights : public engine::Component {
    KESTRO_COMPONENT(Ironsights, engine::Component)

public:
    int zoomMode = 2;  // 0 zooms while held, 1 toggles on each press, 2 both: a tap toggles, a hold zooms
    // Aiming modes of the weapon pivot, read by the reticle.
    bool deadzoneZooming = false;
    bool deadzoneLooking = false;
    bool swayLeadingMode = false;

    engine::Vector3 aimOffset{-0.16f, 0.085f, -0.06f};  // from the hip to the sight line
    float aimSpeed = 10.0f;                             // of the move to and from the sights, per second
    float zoomFov = 45.0f;                              // the camera's view while aiming
    float swayAmount = 0.0015f;                         // metres per degree the view turned this frame
    float swayMax = 0.03f;
    float swaySmooth = 8.0f;
    float bobSide = 0.012f;  // metres at the height of a stride
    float bobUp = 0.008f;
    float kickRecovery = 9.0f;  // of a shot's kick, per second

    engine::Ref<FPSPlayer> FPSPlayerComponent;

    float zoomAmount = 0.0f;  // 0 at the hip, 1 at the sights
    engine::Vector3 swayOffset{0.0f};
    engine::Vector3 kickOffset{0.0f};
    float kickPitch = 0.0f;  // degrees the muzzle rose

    void OnStart() override;
    void OnFrame() override;

    // A shot pushes the weapon back by `back` metres and turns its muzzle up by `up` degrees.
    void Kick(float back, float up);

private:
    void FollowZoom(float deltaTime);
    void FollowLook(float deltaTime);
    engine::Vector3 Bob() const;
    void ShowForView();

    float rest_fov_ = 60.0f;
    float last_pitch_ = 0.0f;
    bool looked_ = false;
    bool shown_ = true;
};

}  // namespace kestro

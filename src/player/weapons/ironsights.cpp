/*
 * Builds the weapon root's local pose afresh each frame from zoom, sway, bob and kick. OnFrame
 * first lets FollowZoom and FollowLook update their fields, eases the kick, and then adds
 * everything up. Kick itself moves nothing; it adds to offsets that OnFrame applies and lets
 * decay. The camera's field of view is blended between the value read in OnStart and zoomFov.
 */
#include "player/weapons/ironsights.h"

#include <cmath>

#include "engine/core/describer.h"
#include "engine/core/world.h"
#include "engine/render/camera/camera_component.h"
#include "engine/render/meshes/mesh_renderer.h"
#include "player/camera_control.h"
#include "player/fps_player.h"
#include "player/smooth_mouse_look.h"
#include "player/weapons/player_weapons.h"

namespace kestro {
namespace {

constexpr float kTwoPi = 6.2831853f;

// Shortens a vector to the limit and keeps its direction; shorter ones pass unchanged. The zero
// test keeps the division valid even for a negative limit.
engine::Vector3 ClampLength(const engine::Vector3& v, float most) {
    const float length = glm::length(v);
    return length > most && length > 0.0f ? v * (most / length) : v;
}

engine::Ref<engine::Camera> CameraOf(const FPSPlayer& player) {
    if (!player.mainCamTransform) return {};
    return player.mainCamTransform->Object().GetComponent<engine::Camera>();
}

}  // namespace

KESTRO_REGISTER(Ironsights)

void Ironsights::Describe(engine::Describer<Ironsights>& d) {
    d.Field("zoomMode", &Ironsights::zoomMode)
        .Field("deadzoneZooming", &Ironsights::deadzoneZooming)
        .Field("deadzoneLooking", &Ironsights::deadzoneLooking)
        .Field("swayLeadingMode", &Ironsights::swayLeadingMode)
        .Field("aimOffset", &Ironsights::aimOffset)
        .Field("aimSpeed", &Ironsights::aimSpeed)
        .Field("zoomFov", &Ironsights::zoomFov)
        .Field("swayAmount", &Ironsights::swayAmount)
        .Field("swayMax", &Ironsights::swayMax)
        .Field("swaySmooth", &Ironsights::swaySmooth)
        .Field("bobSide", &Ironsights::bobSide)
        .Field("bobUp", &Ironsights::bobUp)
        .Field("kickRecovery", &Ironsights::kickRecovery)
        .Field("FPSPlayerComponent", &Ironsights::FPSPlayerComponent)
        .Field("zoomAmount", &Ironsights::zoomAmount)
        .Field("swayOffset", &Ironsights::swayOffset)
        .Field("kickOffset", &Ironsights::kickOffset)
        .Field("kickPitch", &Ironsights::kickPitch);
}

// A player set beforehand is kept. The view angle found here is what FollowZoom returns to at the
// hip; without a camera it stays at 60.
void Ironsights::OnStart() {
    if (!FPSPlayerComponent)
        if (auto weapons = Object().GetComponent<PlayerWeapons>()) FPSPlayerComponent = weapons->FPSPlayerComponent;
    if (FPSPlayerComponent)
        if (auto camera = CameraOf(*FPSPlayerComponent)) rest_fov_ = camera->field_of_view;
}

void Ironsights::OnFrame() {
    const float dt = Object().GetWorld().GetTime().delta_time;
    ShowForView();
    FollowZoom(dt);
    FollowLook(dt);
    // Clamped so that a long frame cannot overshoot: at recovery 9, a 0.016 s frame removes about
    // 14% of the kick, and a 0.2 s frame gives 1.8, which becomes 1 and ends it.
    const float eased = engine::Clamp01(kickRecovery * dt);
    kickOffset = engine::Lerp(kickOffset, engine::Vector3(0.0f), eased);
    kickPitch = engine::Lerp(kickPitch, 0.0f, eased);
    // Aiming steadies the weapon: less sway and bob at the sights.
    const float steadiness = 1.0f - 0.75f * zoomAmount;
    // At full zoom the steadiness is 0.25, so a quarter of sway and bob remains. The kick is added
    // outside that factor and keeps its full size.
    GetTransform().SetLocalPosition(aimOffset * zoomAmount + (swayOffset + Bob()) * steadiness + kickOffset);
    GetTransform().SetLocalRotation(engine::Euler(-kickPitch, 0.0f, 0.0f));
}

// Kicks add up when shots come faster than the recovery.
void Ironsights::Kick(float back, float up) {
    kickOffset.z -= back;
    kickPitch += up;
}

void Ironsights::FollowZoom(float deltaTime) {
    const FPSPlayer* player = FPSPlayerComponent.Get();
    const float target = player != nullptr && player->zoomed ? 1.0f : 0.0f;
    // The old amount is kept so that the frame which reaches 0 still writes the camera and
    // restores the exact rest view; later frames leave early.
    const float before = zoomAmount;
    // A steady rate, not an ease: at speed 10 the way from hip to sights takes 0.1 s.
    zoomAmount = engine::MoveTowards(zoomAmount, target, aimSpeed * deltaTime);
    // At the hip the view is left to whatever else sets it.
    if (player == nullptr || (before == 0.0f && zoomAmount == 0.0f)) return;
    if (auto camera = CameraOf(*player)) camera->field_of_view = engine::Lerp(rest_fov_, zoomFov, zoomAmount);
}

// The weapon lags behind the turn of the view and settles back.
void Ironsights::FollowLook(float deltaTime) {
    const FPSPlayer* player = FPSPlayerComponent.Get();
    const SmoothMouseLook* look = player != nullptr ? player->MouseLookComponent.Get() : nullptr;
    engine::Vector3 target(0.0f);
    if (look != nullptr) {
        // The first reading has nothing to compare with; without the flag a starting pitch of 30
        // would count as a 30 degree turn.
        const float pitch_change = looked_ ? look->inputY - last_pitch_ : 0.0f;
        last_pitch_ = look->inputY;
        looked_ = true;
        // At 0.0015 a turn of 10 degrees gives 0.015, while one of 40 would give 0.06 and is cut
        // to swayMax, 0.03.
        target = ClampLength(engine::Vector3(-look->horizontalDelta, -pitch_change, 0.0f) * swayAmount, swayMax);
    }
    swayOffset = engine::Lerp(swayOffset, target, engine::Clamp01(swaySmooth * deltaTime));
}

// Seen from behind the player, the weapons held up to the first-person view would float in the air.
void Ironsights::ShowForView() {
    const FPSPlayer* player = FPSPlayerComponent.Get();
    const SmoothMouseLook* look = player != nullptr ? player->MouseLookComponent.Get() : nullptr;
    const bool shown = look == nullptr || !look->thirdPerson;
    // The renderers are walked only when the view changes. A missing look component counts as
    // first person.
    if (shown == shown_) return;
    shown_ = shown;
    for (const auto& renderer : Object().GetComponentsInChildren<engine::MeshRenderer>(true)) renderer->SetEnabled(shown);
}

// A figure of eight over each stride of the camera's walking bob; still while standing.
engine::Vector3 Ironsights::Bob() const {
    const FPSPlayer* player = FPSPlayerComponent.Get();
    const CameraControl* camera = player != nullptr ? player->CameraControlComponent.Get() : nullptr;
    if (camera == nullptr) return engine::Vector3(0.0f);
    // At phase 0.25 the weapon is bobSide to one side and bobUp down, at 0.5 back in the middle,
    // at 0.75 to the other side and down again: two dips for each swing.
    const float angle = camera->bobPhase * kTwoPi;
    return {std::sin(angle) * bobSide, -std::abs(std::sin(angle)) * bobUp, 0.0f};
}

}  // namespace kestro

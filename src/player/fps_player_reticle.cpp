// The reticle: when it shows, how strongly, and in which colour.
#include "engine/core/world.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game_flow/game_manager.h"
#include "player/fps_player.h"
#include "player/weapons/ironsights.h"
#include "player/weapons/player_weapons.h"
#include "player/weapons/weapon_behavior.h"

namespace kestro {
namespace {

// Decides each time whether the reticle shows, and sets its colour and strength. UpdateCrosshair
// reads the weapon, the mouse look and the zoom state, keeps the visibility in
// crosshairVisibleState and takes the alpha from ReticleAlpha. UpdateReticle switches between
// normal and pickup colour through crosshairTextureState, which UpdateCrosshair reads again when
// it repaints.
constexpr float kAfterZoomSeconds = 0.2f;
constexpr float kHitMarkerAlpha = 0.2f;

}  // namespace

// The order of the tests is the priority. Without deadzoneZooming, neither zoomed nor third person
// matters; with it, zooming in first person gives 0.5, and not zooming gives 0 unless
// swayLeadingMode raises it to 0.25.
float ReticleAlpha(const ReticleModes& modes) {
    if (!modes.crosshairEnabled || !modes.showAimingCrosshair) return 0.0f;
    if (!modes.deadzoneZooming) return modes.deadzoneLooking ? 0.5f : 0.25f;
    if (modes.thirdPerson) return 0.25f;
    if (modes.zoomed) return 0.5f;
    return modes.swayLeadingMode ? 0.25f : 0.0f;
}

// Read-outs handed in after the start (a restored HUD) are found on the next frame.
void FPSPlayer::FindReadOutParts() {
    if (!reticle_image_ && CrosshairGuiObjInstance)
        reticle_image_ = CrosshairGuiObjInstance->GetComponentInChildren<engine::Image>();
    if (!hitmark_text_ && hitmarkerGuiObjInstance)
        hitmark_text_ = hitmarkerGuiObjInstance->GetComponentInChildren<engine::Text>(true);
}

void FPSPlayer::UpdateCrosshair() {
    FindReadOutParts();
    const PlayerWeapons* weapons = PlayerWeaponsComponent.Get();
    const WeaponBehavior* weapon = weapons != nullptr ? weapons->CurrentWeaponBehaviorComponent.Get() : nullptr;
    if (weapon == nullptr) return;
    const SmoothMouseLook* look = MouseLookComponent.Get();
    const bool third_person = look != nullptr && look->thirdPerson;
    const bool dz_aiming = look != nullptr && look->dzAiming;
    const bool wanted = (!weapon->reloading && (!zoomed || (dz_aiming && !weapon->zoomIsBlock) ||
                                                weapon->showZoomedCrosshair)) ||
                        third_person;
    const float now = static_cast<float>(Object().GetWorld().GetTime().time);
    if (wanted) {
        // When this fails, the visibility stays as it was. A zoom that stopped at 10.0 lets a
        // hidden reticle return from 10.2 on.
        const bool ready = weapon->bulletsLeft >= weapon->bulletsPerClip || !weapon->lastReload;
        if (ready && now >= zoomStopTime + kAfterZoomSeconds) crosshairVisibleState = true;
    } else if (!weapon->unarmed && !(weapon->meleeSwingDelay != 0.0f && !weapon->zoomIsBlock)) {
        crosshairVisibleState = false;
    }

    const Ironsights* aim = IronsightsComponent.Get();
    ReticleModes modes;
    modes.crosshairEnabled = crosshairEnabled;
    modes.showAimingCrosshair = weapon->showAimingCrosshair;
    modes.deadzoneZooming = aim != nullptr && aim->deadzoneZooming;
    modes.deadzoneLooking = aim != nullptr && aim->deadzoneLooking;
    modes.swayLeadingMode = aim != nullptr && aim->swayLeadingMode;
    modes.thirdPerson = third_person;
    modes.zoomed = zoomed;
    // Only the normal colour gets this alpha; pickupReticleColor keeps its own.
    reticleColor.a = ReticleAlpha(modes);
    if (reticle_image_) {
        reticle_image_->SetEnabled(crosshairVisibleState);
        reticle_image_->color = crosshairTextureState ? pickupReticleColor : reticleColor;
    }
    if (hitmark_text_ && crosshairEnabled) {
        // A copy, so the fixed alpha leaves hitmarkerColor unchanged.
        engine::Color marker = hitmarkerColor;
        marker.a = kHitMarkerAlpha;
        hitmark_text_->color = marker;
    }
}

void FPSPlayer::UpdateReticle(bool reticleType) {
    // Stored as well as painted, or the next UpdateCrosshair would bring the former colour back.
    crosshairTextureState = !reticleType;
    if (reticle_image_) reticle_image_->color = reticleType ? reticleColor : pickupReticleColor;
    if (GameManager* hub = GameManager::instance())
        if (hub->useButton) hub->useButton->SetActive(!reticleType);
}

}  // namespace kestro

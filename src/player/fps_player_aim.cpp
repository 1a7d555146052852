// Zoom (aiming or blocking) and the hit marker of the player.
#include "engine/core/world.h"
#include "player/fps_player.h"
#include "player/fps_rigid_body_walker.h"
#include "engine/ui/text.h"
#include "player/weapons/ironsights.h"
#include "player/weapons/player_weapons.h"
#include "player/weapons/weapon_behavior.h"

namespace kestro {
namespace {

// Turns the zoom button into the zoomed flag and runs the short hit marker after a hit. UpdateZoom
// compares the button with the weapon's and walker's state, and ReleaseZoom decides whether
// letting go also ends the zoom. The time the zoom stopped is kept for the reticle, which waits on
// it.
constexpr float kHitMarkerSeconds = 0.3f;

// The delay decides what a release does: with 0 a hold ends on release, with 999 practically every
// press toggles, and with 0.4 a tap toggles while a longer hold ends on release.
float ZoomDelayOf(int zoomMode) {
    switch (zoomMode) {
        case 0: return 0.0f;
        case 1: return 999.0f;
        default: return 0.4f;
    }
}

}  // namespace

void FPSPlayer::UpdateZoom() {
    const InputControl* input = InputComponent.Get();
    if (input == nullptr) return;
    const engine::Time& time = Object().GetWorld().GetTime();
    const float now = static_cast<float>(time.time);
    if (const Ironsights* aim = IronsightsComponent.Get()) zoomDelay = ZoomDelayOf(aim->zoomMode);
    const PlayerWeapons* weapons = PlayerWeaponsComponent.Get();
    const WeaponBehavior* weapon = weapons != nullptr ? weapons->CurrentWeaponBehaviorComponent.Get() : nullptr;
    const FPSRigidBodyWalker* walker = FPSWalkerComponent.Get();
    if (!input->zoomHold) {
        blockState = false;
        ReleaseZoom(now);
    } else if (weapon != nullptr && weapon->canZoom && !blockState && !weapon->reloading &&
               (walker == nullptr || (!walker->proneMove && !walker->hideWeapon))) {
        if (!zoomStartState) {
            zoomStart = now;
            zoomStartState = true;
            zoomEndState = false;
            if (zoomEnd - now < zoomDelay * time.time_scale) zoomed = !zoomed;
        }
    } else {
        ReleaseZoom(now);
    }
    // Prone overrides whatever the button did above. Clearing zoomStartState lets a button still
    // held after standing up count as a new press.
    if (walker != nullptr && walker->prone) {
        zoomed = false;
        zoomStartState = false;
        zoomEndState = true;
    }
    if (zoomed) {
        // Re-arms the latch, so zoomStopTime takes the first unzoomed frame and doesn't move on
        // with each later one.
        zoom_stop_recorded_ = false;
    } else if (!zoom_stop_recorded_) {
        zoomStopTime = now;
        zoom_stop_recorded_ = true;
    }
}

// Once per release: a hold longer than the delay ends the zoom, a shorter tap keeps it.
void FPSPlayer::ReleaseZoom(float now) {
    if (zoomEndState) return;
    zoomEnd = now;
    zoomEndState = true;
    zoomStartState = false;
    // The delay shrinks with the time scale: 0.4 at scale 0.35 makes 0.14 the limit.
    if (now - zoomStart > zoomDelay * Object().GetWorld().GetTime().time_scale) zoomed = false;
}

void FPSPlayer::UpdateHitMarker() {
    const float now = static_cast<float>(Object().GetWorld().GetTime().time);
    if (now - hitTime < kHitMarkerSeconds) {
        if (hitMarkerState) return;
        // Set before the melee check, so sound and text start once per window; a melee hit uses up
        // the window silently.
        hitMarkerState = true;
        if (HoldsMeleeWeapon()) return;
        if (hitMarkerText) hitMarkerText->SetActive(true);
        if (hitmark_text_) hitmark_text_->SetEnabled(true);
        if (hitmarkfx && hitMarker) hitmarkfx->PlayOneShot(hitMarker, 1.0f);
    } else if (hitMarkerState) {
        hitMarkerState = false;
        if (hitMarkerText) hitMarkerText->SetActive(false);
        if (hitmark_text_) hitmark_text_->SetEnabled(false);
    }
}

bool FPSPlayer::HoldsMeleeWeapon() const {
    const PlayerWeapons* weapons = PlayerWeaponsComponent.Get();
    const WeaponBehavior* weapon = weapons != nullptr ? weapons->CurrentWeaponBehaviorComponent.Get() : nullptr;
    return weapon != nullptr && (weapon->meleeSwingDelay != 0.0f || weapon->meleeActive);
}

}  // namespace kestro

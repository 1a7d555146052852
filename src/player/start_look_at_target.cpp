/*
 * Runs a timed look-at sequence as a routine, started by a call or by the player's entry.
 * LookAtSequence takes the HUD and weapon away, hands the view to the target, waits, and then
 * gives them back. What it needs after the wait is read before it. The helpers do nothing, or
 * return null, when the hub, player or camera is absent.
 */
#include "player/start_look_at_target.h"

#include "engine/core/describer.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "game_flow/game_manager.h"
#include "player/camera_control.h"
#include "player/camera_target_look.h"
#include "player/fps_player.h"
#include "player/player_weapons.h"

namespace kestro {

KESTRO_REGISTER(StartLookAtTarget)

void StartLookAtTarget::Describe(engine::Describer<StartLookAtTarget>& d) {
    using C = StartLookAtTarget;
    d.Field("_cameraTargetLook", &C::_cameraTargetLook)
        .Field("OnActionTriggered", &C::OnActionTriggered)
        .Field("EndActionTriggered", &C::EndActionTriggered)
        .Field("hasOnTriggerEnter", &C::hasOnTriggerEnter)
        .Method("StartLooking", &C::StartLooking);
}

void StartLookAtTarget::OnTriggerEnter(engine::Collider& other) {
    if (hasOnTriggerEnter && other.Object().CompareTag("Player")) StartLooking();
}

void StartLookAtTarget::StartLooking() { StartRoutine(LookAtSequence()); }

namespace {

PlayerWeapons* PlayerWeaponSwitch() {
    const GameManager* hub = GameManager::instance();
    const FPSPlayer* player = hub != nullptr ? hub->RFPSPlayer() : nullptr;
    return player != nullptr ? player->PlayerWeaponsComponent.Get() : nullptr;
}

// The switch runs as the weapon switcher's own sequence, beside the look.
void SelectWeapon(int weapon) {
    if (PlayerWeapons* weapons = PlayerWeaponSwitch()) weapons->StartRoutine(weapons->SelectWeapon(weapon, false, false));
}

void ToggleHUD(bool show) {
    if (GameManager* hub = GameManager::instance()) hub->ToggleHiddenHUDMode(show, true, false, false);
}

engine::Ref<CameraControl> CameraControlOf(const CameraTargetLook& target) {
    const engine::Transform* camera = target.lookTarget.Get();
    return camera != nullptr ? camera->Object().GetComponent<CameraControl>() : nullptr;
}

}  // namespace

engine::Routine StartLookAtTarget::LookAtSequence() {
    // The routine holds its own copy, so changing the field during the wait does not change which
    // target is released.
    const engine::Ref<CameraTargetLook> target = _cameraTargetLook;
    if (!target) co_return;
    OnActionTriggered.Invoke();
    // The box is not enabled again here, so after the first run the player can no longer start the
    // sequence through it.
    if (auto box = GetComponent<engine::BoxCollider>()) box->SetEnabled(false);
    ToggleHUD(false);

    const bool returns = target->hasReturn;
    if (returns) {
        if (auto control = CameraControlOf(*target)) control->SetEnabled(false);
        target->LookWithReturn();
    } else {
        target->Action();
    }
    // The index must be read before SelectWeapon(0), or the weapon to bring back would be lost. It
    // is 0 when no weapons component is found.
    const PlayerWeapons* weapons = PlayerWeaponSwitch();
    const int cur = weapons != nullptr ? weapons->currentWeapon : 0;
    SelectWeapon(0);

    co_await engine::Seconds(target->lookingTime);

    SelectWeapon(cur);
    // The target may have been destroyed during the wait, so it is tested again here and below.
    if (target) target->_isLooking = false;
    EndActionTriggered.Invoke();
    ToggleHUD(true);
    // Uses the mode read before the wait, so a change of hasReturn in between cannot leave the
    // camera control disabled.
    if (returns && target)
        if (auto control = CameraControlOf(*target)) control->SetEnabled(true);
}

}  // namespace kestro

// The player's use ray: a tap of "Use" (press and release within 0.4 s on the
// same collider) uses the object in reach, on the frame after the release.
#include <vector>

#include "enemies/ai.h"
#include "enemies/damage_receivers.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "game_flow/game_manager.h"
#include "game_flow/ui/item_pickup_event.h"
#include "player/camera_control.h"
#include "player/fps_player.h"
#include "player/fps_rigid_body_walker.h"
#include "player/inventory/puzzle_item.h"
#include "levels/puzzle_system.h"
#include "levels/tracker_system.h"
#include "player/weapons/player_weapons.h"
#include "player/weapons/weapon_behavior.h"

namespace kestro {
namespace {

constexpr float kTapSeconds = 0.4f;
constexpr float kAfterSprintSeconds = 0.4f;
// After an order to the followers, UpdateUse waits this long before a press can give another.
constexpr float kAllyMoveSeconds = 0.5f;
constexpr float kAllyMoveRange = 500.0f;
constexpr int kNpcLayer = 13;

// The brain of an NPC's collider: on the NPC the collider belongs to, or behind a body part.
AI* NpcOf(engine::SceneObject& target) {
    if (auto brain = target.GetComponentInParent<AI>()) return brain.Get();
    if (auto part = target.GetComponent<LocationDamage>()) return part->AIComponent.Get();
    return nullptr;
}

float HealthOf(const AI& npc) {
    const CharacterDamage* health = npc.CharacterDamageComponent.Get();
    return health != nullptr ? health->hitPoints : 0.0f;
}

// The HUD's pickup buttons are taken by the same press that uses the world.
void TakeHudPickups() {
    GameManager* hub = GameManager::instance();
    if (hub == nullptr) return;
    if (engine::Image* prompt = hub->itemIndicatorButton.Get())
        if (engine::Transform* parent = prompt->GetTransform().Parent()) parent->Object().SetActive(false);
    // Each click takes its own button off the list.
    const std::vector<engine::Ref<ItemPickupEvent>> buttons = hub->itemPickupEventButton;
    for (const auto& button : buttons)
        if (button && button->btn) button->btn->Invoke();
}

}  // namespace

// Notes press and release, casts the ray, acts on the target and last stores the button state. The
// order matters: at the top, hit and pickUpBtnState still hold the values of an earlier frame, and
// the code relies on that.
void FPSPlayer::UpdateUse() {
    const InputControl* input = InputComponent.Get();
    if (input == nullptr) return;
    const float now = static_cast<float>(Object().GetWorld().GetTime().time);
    if (!input->useHold) {
        if (useState) useReleaseTime = now;
        useState = false;
    } else if (!useState) {
        useState = true;
        usePressTime = now;
        // This frame's ray is not cast yet, so this is the collider of the last cast. The tap has
        // to end on the same one.
        objToPickup = hit.collider;
        TakeHudPickups();
    }
    // True in the first held frame alone, as pickUpBtnState says that the button was up at the end
    // of the last call.
    const bool use_went_down = input->useHold && pickUpBtnState;

    if (UseRayOff(now)) {
        canBackstab = false;
        if (crosshairTextureState) UpdateReticle(true);
    } else {
        const UseRay ray = UseRayFromView();
        FPSRigidBodyWalker* walker = FPSWalkerComponent.Get();
        // playerHeightMod is standing height minus present height, so a player crouched from 2.0
        // to 1.2 reaches 0.8 further.
        const float reach = reachDistance + (walker != nullptr ? walker->playerHeightMod : 0.0f);
        if (!engine::Physics::Raycast(ray.origin, ray.direction, reach, hit, rayMask)) {
            // Cleared so that a press made while pointing at nothing records no collider and
            // cannot become a tap on an object met later.
            hit = {};
            canBackstab = false;
            UpdateReticle(true);
            if (now - moveCommandedTime > kAllyMoveSeconds) SendFollowers(ray, use_went_down, now);
        } else {
            engine::SceneObject& target = *hit.object;
            const bool npc_part = target.Layer() == kNpcLayer;
            AI* npc = npc_part ? NpcOf(target) : nullptr;
            if (npc != nullptr) AIComponent = *npc;
            canBackstab = npc != nullptr && HoldsSwingingWeapon() && npc->playerIsBehind && HealthOf(*npc) > 0.0f;
            if (target.CompareTag("Usable")) {
                // Press at 10.0, release at 10.2, next frame at 10.22: the button was up, the
                // difference is -0.2 and 10.22 is below 10.4, so the object is used. After a
                // release at 10.5 the last time test fails.
                const bool tapped = pickUpBtnState && usePressTime - useReleaseTime < kTapSeconds &&
                                    now < usePressTime + kTapSeconds && objToPickup == hit.collider;
                if (tapped) {
                    UseObject(target);
                    pickUpBtnState = false;
                    // The walker keeps this up until the sprint button is let go, so a held button
                    // does not start the run again.
                    if (walker != nullptr) walker->cancelSprint = true;
                    // A time far in the past fails the test above in the frames that follow, so
                    // one tap uses the object once.
                    usePressTime = -8.0f;
                    objToPickup = {};
                }
                UpdateReticle(false);
            } else {
                // Pointing at something without the tag drops the tap, even if the view returns to
                // the first object in time.
                objToPickup = {};
                const bool ally = npc != nullptr && npc->factionNum == 1 && npc->followOnUse && npc->IsActiveAndEnabled();
                UpdateReticle(!ally);
                // An ally reacts to the press itself, with no wait for the release.
                if (ally && use_went_down) {
                    npc->CommandNPC();
                    pickUpBtnState = false;
                    if (walker != nullptr) walker->cancelSprint = true;
                }
            }
        }
    }
    pickUpBtnState = !input->useHold;
}

FPSPlayer::UseRay FPSPlayer::UseRayFromView() const {
    const engine::Transform& eye = mainCamTransform ? *mainCamTransform : GetTransform();
    const PlayerWeapons* weapons = PlayerWeaponsComponent.Get();
    const WeaponBehavior* weapon = weapons != nullptr ? weapons->CurrentWeaponBehaviorComponent.Get() : nullptr;
    const SmoothMouseLook* look = MouseLookComponent.Get();
    if (look != nullptr && look->thirdPerson) {
        // From beside the player, not from the camera behind them.
        const CameraControl* camera = CameraControlComponent.Get();
        // Moves the origin forward along the view: camera distances of 1 and 2 start the ray 3.5
        // ahead of the eye.
        const float ahead = (camera != nullptr ? camera->zoomDistance + camera->currentDistance : 0.0f) + 0.5f;
        return {eye.Position() + eye.Forward() * ahead, eye.Forward(), eye.Forward()};
    }
    const engine::Vector3 direction = weapon != nullptr ? weapon->weaponLookDirection : eye.Forward();
    return {eye.Position(), direction, direction};
}

// Allies that follow go where the player points at the ground.
void FPSPlayer::SendFollowers(const UseRay& ray, bool useWentDown, float now) {
    if (!useWentDown || !NPCRegistryComponent) return;
    if (!engine::Physics::Raycast(ray.origin, ray.farDirection, kAllyMoveRange, hit2, rayMask) || !hit2.object) return;
    const int layer = hit2.object->Layer();
    // Only these two layers take an order; a hit on another one sends nobody and does not start
    // the wait.
    if (layer != 10 && layer != 0) return;
    NPCRegistryComponent->MoveFolowingNpcs(hit2.point);
    pickUpBtnState = false;
    moveCommandedTime = now;
}

// The ray is off while the player holds an object, sprints, has just stopped sprinting, switches
// weapons or reloads. A player without a weapons component can still use things.
bool FPSPlayer::UseRayOff(float now) const {
    const FPSRigidBodyWalker* walker = FPSWalkerComponent.Get();
    if (walker != nullptr) {
        if (walker->holdingObject) return true;
        if (walker->canRun && walker->inputY != 0.0f) return true;
        if (now < walker->sprintStopTime + kAfterSprintSeconds) return true;
    }
    const PlayerWeapons* weapons = PlayerWeaponsComponent.Get();
    if (weapons == nullptr) return false;
    if (weapons->switching) return true;
    const WeaponBehavior* weapon = weapons->CurrentWeaponBehaviorComponent.Get();
    return weapon != nullptr && (weapon->reloading || weapon->lastReload);
}

bool FPSPlayer::HoldsSwingingWeapon() const {
    const PlayerWeapons* weapons = PlayerWeaponsComponent.Get();
    const WeaponBehavior* weapon = weapons != nullptr ? weapons->CurrentWeaponBehaviorComponent.Get() : nullptr;
    return weapon != nullptr && weapon->meleeSwingDelay != 0.0f;
}

// The checks do not exclude each other: an object with more than one of these components runs
// each, and both messages are sent in any case.
void FPSPlayer::UseObject(engine::SceneObject& target) {
    if (auto puzzle = target.GetComponent<PuzzleSystem>()) puzzle->Action();
    if (auto item = target.GetComponent<PuzzleItem>()) item->AddToInventory();
    if (auto tracker = target.GetComponent<TrackerSystem>()) tracker->Action();
    target.SendMessageUpwards("PickUpItem", engine::Arg(engine::Ref<engine::SceneObject>(Object())));
    target.SendMessageUpwards("ActivateObject");
}

}  // namespace kestro

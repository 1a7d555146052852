// The player's use ray: a tap of "Use" (press and release within 0.4 s on the
// same collider) uses the object in reach, on the frame after the release.
#include <vector>

#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "enemies/ai.h"
#include "game_flow/game_manager.h"
#include "game_flow/ui/item_pickup_event.h"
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
        objToPickup = hit.collider;
        TakeHudPickups();
    }

    if (UseRayOff()) {
        canBackstab = false;
        if (crosshairTextureState) UpdateReticle(true);
    } else {
        const engine::Transform& eye = mainCamTransform ? *mainCamTransform : GetTransform();
        const PlayerWeapons* weapons = PlayerWeaponsComponent.Get();
        const WeaponBehavior* weapon = weapons != nullptr ? weapons->CurrentWeaponBehaviorComponent.Get() : nullptr;
        const engine::Vector3 direction = weapon != nullptr ? weapon->weaponLookDirection : eye.Forward();
        if (!engine::Physics::Raycast(eye.Position(), direction, reachDistance, hit, rayMask)) {
            hit = {};
            canBackstab = false;
            UpdateReticle(true);
            if (input->useHold && pickUpBtnState) OrderAllies(eye.Position(), direction, now);
        } else if (hit.object && hit.object->CompareTag("Usable")) {
            const bool tapped = pickUpBtnState && usePressTime - useReleaseTime < kTapSeconds &&
                                now < usePressTime + kTapSeconds && objToPickup == hit.collider;
            if (tapped) {
                UseObject(*hit.object);
                pickUpBtnState = false;
                usePressTime = -8.0f;
                objToPickup = {};
            }
            UpdateReticle(false);
        } else {
            objToPickup = {};
            UseAlly(*hit.object, input->useHold && pickUpBtnState);
        }
    }
    pickUpBtnState = !input->useHold;
}

bool FPSPlayer::UseRayOff() const {
    const PlayerWeapons* weapons = PlayerWeaponsComponent.Get();
    if (weapons == nullptr) return false;
    if (weapons->switching) return true;
    const WeaponBehavior* weapon = weapons->CurrentWeaponBehaviorComponent.Get();
    return weapon != nullptr && (weapon->reloading || weapon->lastReload);
}

void FPSPlayer::UseAlly(engine::SceneObject& target, bool pressed) {
    const engine::Ref<AI> npc = target.Layer() == 13 ? target.GetComponentInParent<AI>() : nullptr;
    if (!npc || npc->factionNum != 1 || !npc->followOnUse || !npc->IsActiveAndEnabled()) {
        UpdateReticle(true);
        return;
    }
    UpdateReticle(false);
    if (!pressed) return;
    npc->CommandNPC();
    pickUpBtnState = false;
    if (FPSRigidBodyWalker* walker = FPSWalkerComponent.Get()) walker->cancelSprint = true;
}

void FPSPlayer::OrderAllies(const engine::Vector3& from, const engine::Vector3& direction, float now) {
    constexpr float kOrderReach = 500.0f;
    constexpr int kGround = (1 << 0) | (1 << 10);
    if (now <= moveCommandedTime + 0.5f || !NPCRegistryComponent) return;
    engine::RaycastHit spot;
    if (!engine::Physics::Raycast(from, direction, kOrderReach, spot, rayMask) || !spot.object ||
        ((1 << spot.object->Layer()) & kGround) == 0)
        return;
    NPCRegistryComponent->MoveFolowingNpcs(spot.point);
    pickUpBtnState = false;
    moveCommandedTime = now;
}

void FPSPlayer::UseObject(engine::SceneObject& target) {
    if (auto puzzle = target.GetComponent<PuzzleSystem>()) puzzle->Action();
    if (auto item = target.GetComponent<PuzzleItem>()) item->AddToInventory();
    if (auto tracker = target.GetComponent<TrackerSystem>()) tracker->Action();
    target.SendMessageUpwards("PickUpItem", engine::Arg(engine::Ref<engine::SceneObject>(Object())));
    target.SendMessageUpwards("ActivateObject");
}

void FPSPlayer::UpdateReticle(bool reticleType) {
    crosshairTextureState = !reticleType;
    if (GameManager* hub = GameManager::instance())
        if (hub->useButton) hub->useButton->SetActive(!reticleType);
}

}  // namespace kestro

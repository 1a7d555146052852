// What an NPC sees and hears: one cast per tick toward its target, the player's
// shots within hearing, his lean from cover, and a blind angle behind its back.
#include <cmath>

#include "engine/core/world.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/collider.h"
#include "enemies/ai.h"
#include "player/fps_rigid_body_walker.h"
#include "player/weapons/player_weapons.h"
#include "player/weapons/weapon_behavior.h"

namespace kestro {
namespace {

constexpr float kBlindDot = -0.45f;  // the player more than about 117 degrees off the facing
// Used for how long a heard noise keeps the NPC alert and for how long an attack on it counts as
// recent.
constexpr float kMemorySeconds = 6.0f;

// Points closer than 1e-5 give a zero vector, which avoids a division by almost zero.
engine::Vector3 Direction(const engine::Vector3& offset) {
    const float length = glm::length(offset);
    return length < 1e-5f ? engine::Vector3(0.0f) : offset / length;
}

}  // namespace

// Works in stages that can each end the call: drop a dead target, let the player's noise or lean
// choose the target, check the range, check the blind angle, then judge the cast hits. The result
// is left in targetVisible, sightBlocked and heardTarget.
void AI::CanSeeTarget() {
    const float now = Now();
    if (isStop || now < spawnTime + 1.0f) return;

    const AI* targetBrain = TargetAIComponent.Get();
    // A brain that is switched off or an object that is inactive ends the chase. Both references
    // are cleared together, so no later step pairs a new target with the old brain.
    if ((targetBrain != nullptr && !targetBrain->IsActiveAndEnabled()) ||
        (target && !target->Object().ActiveInHierarchy())) {
        target.Reset();
        TargetAIComponent.Reset();
        targetVisible = false;
        heardTarget = false;
        return;
    }

    const FPSRigidBodyWalker* walker = FPSWalker.Get();
    const engine::CharacterController* capsule = walker != nullptr ? walker->capsule.Get() : nullptr;
    // Members of faction 1 ignore the player here until he has attacked them.
    if ((factionNum != 1 || playerAttacked) && capsule != nullptr && playerTransform) {
        const float playerDistance = glm::distance(EyePosition(), PlayerEyePosition());
        const PlayerWeapons* weapons = PlayerWeaponsComponent.Get();
        // Read again on each call, because the player can change weapons between ticks.
        WeaponBehaviorComponent = weapons != nullptr ? weapons->CurrentWeaponBehaviorComponent : nullptr;
        const WeaponBehavior* weapon = WeaponBehaviorComponent.Get();
        // A shot at 10 s can be heard until 12 s, unless the weapon has silentShots set.
        const bool shotHeard = weapon != nullptr && weapon->shootStartTime + 2.0f > now && weapon->silentShots == 0;
        if (!heardPlayer && !huntPlayer && walker->dropTime + 2.5f < now && playerDistance < listenRange &&
            (!target || TargetIsPlayer() || TargetIsLean()) && shotHeard) {
            // A target that is already the lean object is kept, with no eye height added;
            // otherwise the player himself becomes the target.
            if (TargetIsLean()) {
                targetEyeHeight = 0.0f;
                pursueTarget = true;
            } else {
                target = playerTransform;
                targetEyeHeight = PlayerEyeHeight();
            }
            heardPlayer = true;
            timeout = now + kMemorySeconds;
            // Hearing ends this call without a cast, so sight is not tested until the next one.
            return;
        }
        if (huntPlayer) {
            target = playerTransform;
            targetEyeHeight = PlayerEyeHeight();
        }
        if (playerDistance < attackRangeAmt) {
            const float lean = std::abs(walker->leanAmt);
            // An alert NPC more than 2 units away aims at the lean object once the lean passes
            // 0.1, for example 0.3 at 5 units. It goes back to the player when he straightens
            // below 0.1 or comes nearer than 2 units. Values exactly on a limit change nothing.
            if (playerDistance > 2.0f && lean > 0.1f && TargetIsPlayer() && walker->leanObj &&
                (attackedTime + kMemorySeconds > now || heardPlayer)) {
                target = walker->leanObj->GetTransform();
                targetEyeHeight = 0.0f;
            } else if ((playerDistance < 2.0f || lean < 0.1f) && TargetIsLean()) {
                target = playerTransform;
                targetEyeHeight = PlayerEyeHeight();
            }
        }
    }

    const bool toPlayer = TargetIsPlayer();
    const bool toLean = TargetIsLean();
    const AI* brain = TargetAIComponent.Get();
    // Any other target counts only while its brain is active, so a bare transform is never seen.
    const bool toNpc = !toPlayer && !toLean && target && brain != nullptr && brain->IsActiveAndEnabled();
    if (!toPlayer && !toLean && !toNpc) {
        targetVisible = false;
        return;
    }

    const engine::Vector3 eye = EyePosition();
    targetPos = target->Position() + target->Up() * targetEyeHeight;
    targetDistance = glm::distance(eye, targetPos);
    targetDirection = Direction(targetPos - eye);
    // Position, distance and direction are already updated here, even for a target out of range.
    if (targetDistance > attackRangeAmt) {
        sightBlocked = true;
        targetVisible = false;
        return;
    }

    const float radius = agent ? agent->params.radius : 0.5f;
    // The cast is thin beside the body: with an agent radius of 0.5 it is 0.175 for the player and
    // 0.05 for the lean object, which lets it pass narrow gaps. Other NPCs get a plain ray.
    if (toPlayer) hits = engine::Physics::SphereCastAll(eye, radius * 0.35f, targetDirection, targetDistance, searchMask);
    else if (toLean) hits = engine::Physics::SphereCastAll(eye, radius * 0.1f, targetDirection, targetDistance, searchMask);
    else hits = engine::Physics::RaycastAll(eye, targetDirection, targetDistance, searchMask);
    sightBlocked = false;

    const bool sprinting = walker != nullptr && walker->sprintActive;
    // The blind angle applies just to an unalerted NPC and a player who is not sprinting. At 120
    // degrees off the facing the dot product is -0.5 and he goes unseen; at 110 degrees it is
    // about -0.34 and the hits decide.
    if (!huntPlayer && timeout < now && attackedTime + kMemorySeconds < now && toPlayer && !heardPlayer && !sprinting) {
        if (glm::dot(targetDirection, GetTransform().Forward()) < kBlindDot) {
            sightBlocked = true;
            playerIsBehind = true;
            targetVisible = false;
            return;
        }
    }
    playerIsBehind = false;

    const engine::Collider* leanCollider = walker != nullptr ? walker->leanCol.Get() : nullptr;
    const bool blindToPlayer = factionNum == 1 && !playerAttacked;
    // The first hit that is not the NPC's own body settles the matter: the target leaves the view
    // open, anything else blocks it. With no hits the view is open.
    for (const auto& hit : hits) {
        if (!hit.transform) continue;
        const bool onTarget = hit.transform->IsChildOf(*target);
        const bool onSelf = hit.transform->IsChildOf(GetTransform());
        const engine::Collider* hitCollider = hit.collider.Get();
        const bool onPlayerBody = hitCollider != nullptr && (hitCollider == capsule || hitCollider == leanCollider);
        // Tested before the target check, so the player's body blocks an ally's view of what
        // stands behind him.
        if (blindToPlayer && onPlayerBody) {
            sightBlocked = true;
            break;
        }
        if (onTarget) break;
        if (onSelf) continue;
        sightBlocked = true;
        break;
    }

    if (!sightBlocked) {
        targetVisible = true;
        pursueTarget = toLean;
        return;
    }
    // An unseen NPC target is still heard while its attackTime lies ahead and it is within
    // listenRange.
    if (toNpc && !huntPlayer && brain->attackTime > now && targetDistance < listenRange) {
        heardTarget = true;
        timeout = now + kMemorySeconds;
    }
    targetVisible = false;
}

}  // namespace kestro

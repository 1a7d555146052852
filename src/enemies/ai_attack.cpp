// The fight: the attack tick (every 0.3 s) with taunts, chase, turn and strike,
// the strike itself, the turn and the hit reaction.
#include "engine/animation/animation.h"
#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "enemies/ai.h"
#include "enemies/npc_attack.h"
#include "player/fps_rigid_body_walker.h"

namespace kestro {
namespace {

constexpr float kAttackTick = 0.3f;
// Restarted on each tick that sees the target: last seen at 20 s, it is forgotten on the first
// tick after 26 s.
constexpr float kMemorySeconds = 6.0f;

// The angle between the facing and the way to a point, heights ignored.
float FlatAngle(const engine::Vector3& forward, const engine::Vector3& to) {
    // The NPC turns about the vertical axis alone, so a height difference left in would be an
    // angle it could never turn away, and a target on a slope might never come within shootAngle.
    const engine::Vector3 flatForward(forward.x, 0.0f, forward.z);
    const engine::Vector3 flatTo(to.x, 0.0f, to.z);
    return engine::Angle(flatForward, flatTo);
}

}  // namespace

// Returns to the waiting idle loop when the target is gone, too far away or forgotten. The order
// within a tick matters: decide whether to keep the target, refresh the aim point, test sight,
// then strike or chase from those results.
engine::Routine AI::AttackTarget() {
    while (true) {
        if (Object().GetWorld().GetTime().TimeSinceLevelLoad() < 1.0) co_await engine::Seconds(1.0f);
        const float now = Now();
        const AI* brain = TargetAIComponent.Get();
        // A null brain passes, since the player has none. StopForRagdoll switches the brain off,
        // which is how an NPC killed that way stops being a target.
        if (!target || (brain != nullptr && !brain->IsActiveAndEnabled() && !huntPlayer)) {
            TargetAIComponent.Reset();
            timeout = 0.0f;
            heardPlayer = heardTarget = damaged = false;
            co_return;
        }

        // After the delay each tick rolls against tauntChance, so taunts come at uneven times.
        if (vocalFx && now > lastTauntTime + tauntDelay && engine::Random::Value() < tauntChance &&
            (alertTaunt || alertSnds.empty()) && !tauntSnds.empty()) {
            vocalFx->settings.volume = tauntVol;
            vocalFx->settings.pitch = engine::Random::Range(0.88f, 1.0f);
            vocalFx->settings.spatial_blend = 1.0f;
            const Clip& taunt = engine::Random::Pick(tauntSnds);
            if (taunt) {
                tauntDelay = static_cast<float>(taunt->Length());
                vocalFx->PlayOneShot(taunt);
            }
            // Noted even when the picked clip is empty, so the roll is not repeated on the very
            // next tick.
            lastTauntTime = now;
        }
        if (vocalFx && !alertTaunt && !alertSnds.empty()) {
            vocalFx->settings.volume = alertVol;
            vocalFx->settings.pitch = engine::Random::Range(0.94f, 1.0f);
            vocalFx->settings.spatial_blend = 0.5f;
            if (const Clip& alert = engine::Random::Pick(alertSnds)) vocalFx->PlayOneShot(alert);
            // Also pushes the first taunt back by tauntDelay, so it does not follow right on the
            // alert.
            lastTauntTime = now;
            alertTaunt = true;
        }

        const float distance = glm::distance(GetTransform().Position(), target->Position());
        if (huntPlayer) {
            if (playerTransform) target = playerTransform;
            speedAmt = runSpeed;
            if (playerTransform) TravelToPoint(playerTransform->Position());
        } else {
            if (heardPlayer && (TargetIsPlayer() || TargetIsLean())) {
                speedAmt = runSpeed;
                SearchTarget(lastVisibleTargetPosition);
            }
            if (heardTarget) {
                speedAmt = runSpeed;
                SearchTarget(lastVisibleTargetPosition);
            }
            // A target at exactly attackRangeAmt is kept. The heard flags survive this exit; if
            // they bring the idle loop back here with still no target, the check at the top clears
            // them.
            if (distance > attackRangeAmt) {
                target.Reset();
                speedAmt = walkSpeed;
                co_return;
            }
        }

        // The lean object takes precedence while pursuing; otherwise the aim is the target's
        // position raised by its eye height along its own up axis, which stays right for a tilted
        // target.
        const FPSRigidBodyWalker* walker = FPSWalker.Get();
        if (pursueTarget && walker != nullptr && walker->leanObj)
            lastVisibleTargetPosition = walker->leanObj->GetTransform().Position();
        else if (target)
            lastVisibleTargetPosition = target->Position() + target->Up() * targetEyeHeight;

        CanSeeTarget();
        if (targetVisible) {
            timeout = Now() + kMemorySeconds;
            if (distance > shootRange) {
                if (!huntPlayer) SearchTarget(lastVisibleTargetPosition);
            } else {
                // Started, not awaited, so the tick goes on testing distance and angle during the
                // turn. Without the turning check, every tick would add another turn working on
                // the same rotation.
                if (!turning) StartRoutine(RotateTowards(lastVisibleTargetPosition, 20.0f, 2.0f, true));
                speedAmt = 0.0f;
                SetSpeed(0.0f);
                if (agent) agent->params.speed = 0.0f;
            }
            speedAmt = runSpeed;
            const float angle = FlatAngle(GetTransform().Forward(), lastVisibleTargetPosition - EyePosition());
            // Both limits are strict. With the defaults, a target at 14 units and an angle of 2 is
            // struck, while one at 15 units or an angle of 3 is not.
            if (distance < shootRange && angle < shootAngle) {
                if (attackFinished && !isHitReaction) {
                    // Awaited, so no second strike can start from this loop, and range and sight
                    // are judged afresh afterwards.
                    co_await Shoot();
                } else {
                    speedAmt = 0.0f;
                    SetSpeed(0.0f);
                    if (agent) agent->SetStopped(true);
                }
            }
        } else if (!huntPlayer && attackFinished) {
            // Reached when the target is out of sight and no strike is running. Resetting the
            // target here lets the next idle tick search for a new one.
            if (timeout < Now()) {
                heardPlayer = heardTarget = alertTaunt = false;
                speedAmt = 0.0f;
                SetSpeed(0.0f);
                if (agent) agent->SetStopped(true);
                target.Reset();
                co_return;
            }
            speedAmt = runSpeed;
            SetSpeed(runSpeed);
            SearchTarget(lastVisibleTargetPosition);
        }
        co_await engine::Seconds(kAttackTick);
    }
}

// Heads for the target's present position; the point passed in is not used.
void AI::SearchTarget(const engine::Vector3& /*position*/) {
    if (!attackFinished) return;
    if (TargetIsAttackable()) {
        // A hunting NPC has already been sent to the player by AttackTarget this tick.
        if (!huntPlayer) {
            speedAmt = runSpeed;
            TravelToPoint(target->Position());
        }
        return;
    }
    // A zero timeout makes the next tick without sight give up at once instead of waiting out the
    // memory.
    timeout = 0.0f;
    damaged = false;
}

// With the defaults and a 1 s clip, the blow lands at 0.35 s, the strike ends at 1.7 s (0.35 + 1 +
// 0.35), and the idle loops may move the NPC again after 2.35 s.
engine::Routine AI::Shoot() {
    attackFinished = false;
    if (useMecanim) {
        if (AnimatorComponent) SetBools(false, false, false, true);
    } else {
        if (effectors.empty()) engine::Log::Info("Please select the effectors to interact with.");
        CrossFade("shoot", toShootFadeAnimTime);
    }
    speedAmt = 0.0f;
    SetSpeed(0.0f);
    if (agent) agent->SetStopped(true);
    co_await engine::Seconds(hasConstanlyChase ? 0.1f : delayShootTime);

    if (NPCAttackComponent) NPCAttackComponent->Fire();
    if (cancelAttackTaunt && vocalFx) vocalFx->Stop();
    attackTime = Now() + (hasConstanlyChase ? 1.0f : 2.0f);

    if (useMecanim) {
        // With the defaults this is a random wait between 0.35 and 1.1 s, which keeps strikes from
        // falling into a fixed rhythm.
        co_await engine::Seconds(delayShootTime + engine::Random::Range(shotDuration, shotDuration + 0.75f));
    } else if (hasConstanlyChase) {
        co_await engine::NextFrame();
    } else {
        const engine::Animation* clips = AnimationComponent.Get();
        const engine::AnimationState* shoot = clips != nullptr ? clips->State("shoot") : nullptr;
        // A missing clip counts as zero length, leaving delayShootTime as the whole recovery.
        co_await engine::Seconds((shoot != nullptr ? shoot->Length() : 0.0f) + delayShootTime);
    }
    // Has to be reached on every path through the strike, because the chase stays blocked while it
    // is false.
    attackFinished = true;
    if (useMecanim && AnimatorComponent) AnimatorComponent->SetBool("Attacking", false);
}

// Ends after turnTimer seconds, on cancelRotate, or when there is no direction to face; reaching
// the wanted angle does not end it.
engine::Routine AI::RotateTowards(engine::Vector3 position, float rotationSpeed, float turnTimer, bool attacking) {
    SetSpeed(0.0f);
    if (agent) agent->SetStopped(true);
    const float start = Now();
    while (Now() < start + turnTimer && !cancelRotate) {
        turning = true;
        // Aims anew every frame so the turn follows a moving target. While pursuing, the point set
        // by AttackTarget is left alone.
        if (!pursueTarget) {
            if (attacking && target && (TargetIsPlayer() || TargetIsAttackable()))
                lastVisibleTargetPosition = target->Position() + target->Up() * targetEyeHeight;
            else
                lastVisibleTargetPosition = position;
        }
        const engine::Vector3 offset = lastVisibleTargetPosition - GetTransform().Position();
        // A point straight above or below gives no way to face.
        if (offset.x == 0.0f && offset.z == 0.0f) break;
        const engine::Quaternion wanted = engine::LookRotation(engine::Vector3(offset.x, 0.0f, offset.z));
        // A share of the remaining angle, not a fixed step: at 60 frames a second, 20 / 60 turns a
        // third of what is left, so the turn slows as it closes in.
        const float step = rotationSpeed * Object().GetWorld().GetTime().delta_time;
        const engine::Quaternion turned = engine::Slerp(GetTransform().Rotation(), wanted, step);
        const engine::Vector3 euler = engine::EulerAngles(turned);
        // Keeps the yaw alone, so the body stays upright whatever tilt it had.
        GetTransform().SetEulerAngles({0.0f, euler.y, 0.0f});
        co_await engine::NextFrame();
    }
    turning = false;
    cancelRotate = false;
}

// The reaction sets speedAmt to 0, so noting the speed again on a second hit would save 0 in place
// of, say, a run speed of 6.
void AI::HitReact() {
    // One reaction at a time: a new hit restarts it and keeps the speed noted by the first.
    if (!hitReaction_.IsRunning()) hitReactionSpeed_ = speedAmt;
    // Cutting a reaction short leaves isHitReaction set; the routine started next sets it again
    // and clears it at its own end.
    StopRoutine(hitReaction_);
    hitReaction_ = StartRoutine(HitReaction());
}

engine::Routine AI::HitReaction() {
    isHitReaction = true;
    if (useMecanim) {
        if (AnimatorComponent) SetBools(false, false, false, false);
    } else {
        // The name must match the one AddHitReaction gives the clip.
        CrossFade("hitReaction", toHitReactionFadeAnimTime);
    }
    speedAmt = 0.0f;
    SetSpeed(0.0f);
    if (agent) agent->SetStopped(true);
    // Fixed at half a second whatever the clip's length, and started over by a new hit.
    co_await engine::Seconds(0.5f);
    SetSpeed(hitReactionSpeed_);
    isHitReaction = false;
}

}  // namespace kestro

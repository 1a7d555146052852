// The brain's two idle states, stand watch (a tick a second) and patrol (a tick
// every 0.3 s), with the idle voice and following the player.
#include "engine/audio/audio_source.h"
#include "engine/core/random.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/collider.h"
#include "enemies/ai.h"
#include "enemies/npc_registry.h"
#include "enemies/waypoint_group.h"
#include "player/fps_rigid_body_walker.h"

namespace kestro {
namespace {

constexpr float kWatchTick = 1.0f;
constexpr float kPatrolTick = 0.3f;

}  // namespace

// Speaks when the call count reaches the interval, then draws a new one: a 4 s clip gives between
// 14 and 24 calls until the next.
void AI::IdleVoice(bool onPatrol) {
    _stayFxtimer += 1.0f;
    if (_stayFxtimer < _stayFxplayIdleInterval || stayFx.empty() || !vocalFx) return;
    // Reset before the clip is checked, so an empty entry costs a full interval rather than a
    // retry on every tick.
    _stayFxtimer = 0.0f;
    const Clip& clip = engine::Random::Pick(stayFx);
    if (!clip) return;
    _stayFxplayIdleInterval = static_cast<float>(clip->Length()) + engine::Random::Range(10.0f, 20.0f);
    if (onPatrol) {
        vocalFx->settings.pitch = engine::Random::Range(0.88f, 1.0f);
        vocalFx->settings.spatial_blend = 1.0f;
        vocalFx->PlayOneShot(clip);
    } else {
        // Standing watch puts the clip on the source itself, replacing the one there; on patrol a
        // one-shot plays without touching it.
        vocalFx->clip = clip;
        vocalFx->Play();
    }
}

// Attacked at 10 s with a range of 30, the NPC senses out to 180 until 16 s, then out to 30 again.
void AI::SenseRange() { attackRangeAmt = attackedTime + 6.0f > Now() ? attackRange * 6.0f : attackRange; }

// Returns without setting the flag while the player is inactive or has no capsule, so a later tick
// tries again.
void AI::IgnorePlayerCollisions() {
    if (collisionState || !playerObj || !playerObj->ActiveInHierarchy()) return;
    const FPSRigidBodyWalker* walker = FPSWalker.Get();
    engine::CharacterController* capsule = walker != nullptr ? walker->capsule.Get() : nullptr;
    if (capsule == nullptr) return;
    for (const auto& collider : colliders)
        if (collider) engine::Physics::IgnoreCollision(*collider, *capsule);
    collisionState = true;
}

// A registry search still returns false, so whatever it changes on this brain is judged by the
// next tick's sight test.
bool AI::Notices() {
    CanSeeTarget();
    if ((target && targetVisible) || heardPlayer || heardTarget) return true;
    if (NPCRegistryComponent)
        NPCRegistryComponent->FindClosestTarget(Object(), *this, GetTransform().Position(), attackRangeAmt, factionNum);
    return false;
}

// With a radius of 2.5 the NPC stops within 2.5 units and runs beyond 5. In between it keeps its
// speed for 2 s after the last run and then walks, which prevents flicker between the two around
// 5.
void AI::FollowStep() {
    if (!playerTransform) return;
    const engine::Vector3 player = playerTransform->Position();
    const float distance = glm::distance(GetTransform().Position(), player);
    if (distance > pickNextDestDist) {
        if (distance > 2.0f * pickNextDestDist) {
            speedAmt = runSpeed;
            lastRunTime = Now();
        } else if (Now() > lastRunTime + 2.0f) {
            speedAmt = walkSpeed;
        }
        TravelToPoint(player);
    } else {
        Stop();
    }
}

// The radius leaves some slack, so a small push off the spot does not set the NPC walking.
void AI::KeepHome(bool running) {
    if (glm::distance(GetTransform().Position(), startPosition) > pickNextDestDist) {
        speedAmt = running ? runSpeed : walkSpeed;
        TravelToPoint(startPosition);
    } else {
        Stop();
    }
}

engine::Routine AI::StandWatch() {
    while (true) {
        IdleVoice(false);
        // Hunting hands over to SpawnNPC and ends this loop; Patrol does the same.
        if (huntPlayer) {
            SpawnNPC();
            co_return;
        }
        SenseRange();
        // Without the player's walker the watch ends for good, not just for this tick.
        if (!FPSWalker) co_return;
        IgnorePlayerCollisions();
        if (Notices()) co_await AttackTarget();
        // Still false shortly after a strike, so the NPC does not walk off during the pause that
        // Shoot sets.
        if (attackTime < Now()) {
            if (!followPlayer || orderedMove) KeepHome(orderedMove);
            else FollowStep();
        }
        co_await engine::Seconds(kWatchTick);
    }
}

engine::Routine AI::Patrol() {
    while (true) {
        IdleVoice(true);
        if (huntPlayer) {
            SpawnNPC();
            co_return;
        }
        WaypointGroup* route = waypointGroup.Get();
        if (!curWayPoint || route == nullptr) {
            // The return after the hand-over matters: without it, patrol and stand watch would
            // both steer the agent.
            StartIdle(StandWatch());
            co_return;
        }
        const engine::Vector3 waypoint = curWayPoint->Position();
        const float distance = glm::distance(GetTransform().Position(), waypoint);
        const int index = route->IndexOf(curWayPoint);
        const int count = static_cast<int>(route->wayPoints.size());
        const bool last = index == count - 1;
        if (distance < pickNextDestDist) {
            // On a route of four points, patrolOnce ends at index 3. A route with one point ends
            // on arrival either way, as there is nowhere to turn.
            if ((patrolOnce && last) || count == 1) {
                speedAmt = 0.0f;
                // Makes the final waypoint the new home; otherwise KeepHome would walk the NPC
                // back to its old one.
                startPosition = waypoint;
                StartIdle(StandWatch());
                co_return;
            }
            // The position was read before this pick, so this tick may still steer to the old
            // waypoint and the next one heads for the new.
            curWayPoint = PickNextWaypoint(curWayPoint, index);
        }
        SenseRange();
        IgnorePlayerCollisions();
        if (Notices()) co_await AttackTarget();
        if (attackTime < Now()) {
            if (orderedMove && !followPlayer) {
                if (glm::distance(GetTransform().Position(), startPosition) > pickNextDestDist) {
                    speedAmt = runSpeed;
                    TravelToPoint(startPosition);
                } else {
                    Stop();
                    // An ordered move ends the patrol for good: once at the spot, the NPC stands
                    // watch there.
                    StartIdle(StandWatch());
                    co_return;
                }
            } else if (followPlayer && !orderedMove) {
                FollowStep();
            } else {
                // Reached when neither order is set, and also when both are.
                speedAmt = walkOnPatrol ? walkSpeed : runSpeed;
                TravelToPoint(waypoint);
            }
        }
        co_await engine::Seconds(kPatrolTick);
    }
}

// Walks the route back and forth without repeating an end: three points give 0, 1, 2, 1, 0, 1. The
// direction lives in countBackwards, so each call depends on the ones before.
engine::Ref<engine::Transform> AI::PickNextWaypoint(const engine::Ref<engine::Transform>& currentWaypoint,
                                                    int curWaypointNumber) {
    const WaypointGroup* route = waypointGroup.Get();
    const int count = route != nullptr ? static_cast<int>(route->wayPoints.size()) : 0;
    // A waypoint not on the route, or a route too short to turn on, keeps the one we have.
    if (count < 2 || curWaypointNumber < 0 || curWaypointNumber >= count) return currentWaypoint;
    int next = 0;
    if (countBackwards) {
        if (curWaypointNumber > 0) {
            next = curWaypointNumber - 1;
        } else {
            // Index 1 exists here because routes with fewer than two points have already returned.
            next = 1;
            countBackwards = false;
        }
    } else if (curWaypointNumber < count - 1) {
        next = curWaypointNumber + 1;
    } else {
        next = curWaypointNumber - 1;
        countBackwards = true;
    }
    return route->wayPoints[static_cast<size_t>(next)];
}

}  // namespace kestro

/*
 * Runs one NPC as coroutines that share the public fields below. StandWatch or Patrol ticks while
 * there is no fight, and when Notices reports something seen or heard it awaits AttackTarget, so
 * the idle loop is suspended for the length of the fight and carries on once the target is
 * dropped. AttackTarget in turn awaits Shoot for a strike, but starts RotateTowards beside itself,
 * with the turning flag keeping a second turn from starting. The NPC's health comes in through
 * NPCDamageBrain: it sets the target the ticks read, and on death it stops the routines.
 */
#pragma once
// The brain of every NPC (zombies, screamers, vomiters, allies): it walks the
// navmesh with its agent, plays its locomotion clips, footsteps and idle voice,
// stands watch or patrols a route, sees and hears, picks a target, chases and
// strikes, reacts to hits, and carries out the ally orders.
#include <vector>

#include "engine/audio/audio_clip_asset.h"
#include "engine/core/component.h"
#include "engine/core/describer_fwd.h"
#include "engine/core/math.h"
#include "engine/core/scene_object.h"
#include "engine/physics/physics.h"
#include "enemies/npc_damage_brain.h"

namespace engine {
class Animation;
class Animator;
class AudioSource;
class Collider;
class NavMeshAgent;
}  // namespace engine

namespace kestro {

class CharacterDamage;
class FPSRigidBodyWalker;
class NPCAttack;
class NPCRegistry;
class PlayerWeapons;
class WaypointGroup;
class WeaponBehavior;

// Fields can change during a wait, so AttackTarget, Shoot and Patrol take raw pointers from their
// refs after a co_await and do not carry them across the next one.
class AI : public engine::Component, public NPCDamageBrain {
    KESTRO_COMPONENT(AI, engine::Component)

public:
    using Clip = engine::AssetRef<engine::AudioClipAsset>;

    engine::Ref<engine::SceneObject> playerObj;
    engine::Ref<engine::Transform> playerTransform;
    engine::Ref<engine::SceneObject> NPCMgrObj;
    engine::Ref<FPSRigidBodyWalker> FPSWalker;
    engine::Ref<NPCAttack> NPCAttackComponent;
    engine::Ref<PlayerWeapons> PlayerWeaponsComponent;
    engine::Ref<WeaponBehavior> WeaponBehaviorComponent;
    engine::Ref<CharacterDamage> CharacterDamageComponent;
    engine::Ref<NPCRegistry> NPCRegistryComponent;
    // Stays empty when the target is the player or an attacker whose brain is not an AI;
    // AttackTarget then skips its test for a switched-off brain.
    engine::Ref<AI> TargetAIComponent;
    engine::Ref<engine::NavMeshAgent> agent;
    std::vector<engine::Ref<engine::Collider>> colliders;
    // True once the colliders ignore the player's capsule, so the pairs are set up a single time.
    bool collisionState = false;
    engine::Ref<engine::Animation> AnimationComponent;
    engine::Ref<engine::Animator> AnimatorComponent;
    // Picks the animation system: the Animator when true, the Animation clip player when false.
    // Code that touches a pose has to branch on it.
    bool useMecanim = false;
    engine::Ref<engine::Transform> objectWithAnims;
    float randomSpawnChance = 1.0f;
    float runSpeed = 6.0f;
    float walkSpeed = 1.0f;
    float walkAnimSpeed = 1.0f;
    float runAnimSpeed = 1.0f;
    float toShootFadeAnimTime = 0.3f;
    float toHitReactionFadeAnimTime = 0.3f;
    float toIdleFadeAnimTime = 0.3f;
    float toWalkFadeAnimTime = 0.3f;
    float toRunFadeAnimTime = 0.3f;
    bool hasIdleAnimStateSetSpeed = false;
    // Shortens the strike: 0.1 s before the blow instead of delayShootTime, no wait for the clip
    // to end, and a pause of 1 s instead of 2 s in attackTime.
    bool hasConstanlyChase = false;
    float speedAmt = 1.0f;
    // When FollowStep last chose to run; it drops back to a walk no sooner than 2 s after this.
    float lastRunTime = 0.0f;
    float idleYaw = 0.0f;
    float movingYaw = 0.0f;
    float yawAmt = 0.0f;
    int factionNum = 1;
    bool ignoreFriendlyFire = false;
    bool playerAttacked = false;
    // Opens a 6 s window of wider senses. The start value of -16 keeps that window shut at time
    // zero, since -16 + 6 is still below 0.
    float attackedTime = -16.0f;
    engine::Ref<engine::Transform> myTransform;
    engine::Vector3 upVec{0.0f, 1.0f, 0.0f};
    // Overrides the normal fight: the player is made the target on each attack tick, and neither
    // distance nor lost sight ends the chase.
    bool huntPlayer = false;
    bool patrolOnce = false;
    bool walkOnPatrol = true;
    engine::Ref<engine::Transform> curWayPoint;
    engine::Ref<WaypointGroup> waypointGroup;
    int firstWaypoint = 1;
    bool standWatch = false;
    bool followPlayer = false;
    bool followOnUse = false;
    bool leadPlayer = false;
    // An ordered move makes startPosition the goal, reached at a run, and outranks following while
    // the NPC stands watch.
    bool orderedMove = false;
    float commandedTime = 0.0f;
    float talkedTime = 0.0f;
    bool countBackwards = false;
    // One arrival radius for waypoints, the home position and following. FollowStep also doubles
    // it as the distance beyond which the NPC runs.
    float pickNextDestDist = 2.5f;
    // The post KeepHome returns to. Patrol overwrites it with the final waypoint when a route ends
    // there.
    engine::Vector3 startPosition{0.0f};
    float spawnTime = 0.0f;
    float vocalVol = 0.7f;
    std::vector<Clip> stayFx;
    // Counts IdleVoice calls, not seconds, so the shorter patrol tick reaches the interval sooner
    // than stand watch does.
    float _stayFxtimer = 0.0f;
    float _stayFxplayIdleInterval = 15.0f;
    Clip stayFx2;
    Clip followFx1;
    Clip followFx2;
    Clip moveToFx1;
    Clip moveToFx2;
    Clip jokeFx;
    Clip jokeFx2;
    int jokeActivate = 33;
    float jokePlaying = 0.0f;
    int jokeCount = 0;
    std::vector<Clip> tauntSnds;
    bool cancelAttackTaunt = false;
    float lastTauntTime = 0.0f;
    // Replaced by the length of the taunt just played, so the next one cannot start over it.
    float tauntDelay = 2.0f;
    float tauntChance = 0.5f;
    float tauntVol = 0.7f;
    std::vector<Clip> alertSnds;
    float alertVol = 0.7f;
    // Set once the alert has been said; until then a non-empty alertSnds holds the taunts back.
    // Forgetting an unseen target clears it, so the next sighting is announced again.
    bool alertTaunt = false;
    engine::Ref<engine::AudioSource> vocalFx;
    engine::Ref<engine::AudioSource> footstepsFx;
    std::vector<Clip> footSteps;
    float footStepVol = 0.5f;
    float walkStepTime = 1.0f;
    float runStepTime = 1.0f;
    float stepInterval = -1.0f;
    float shootRange = 15.0f;
    float attackRange = 30.0f;
    float listenRange = 30.0f;
    float shotDuration = 0.0f;
    float shootAnimSpeed = 1.0f;
    // The range in force now, worked out from attackRange by SenseRange; a target farther away
    // than this is dropped.
    float attackRangeAmt = 30.0f;
    float sneakRangeMod = 0.4f;
    float shootAngle = 3.0f;
    // Used twice in a normal strike: from the start of the pose to the blow, and again as part of
    // the recovery.
    float delayShootTime = 0.35f;
    float eyeHeight = 0.4f;

    // Perception.
    engine::Ref<engine::Transform> target;
    bool targetVisible = false;
    engine::Vector3 targetPos{0.0f};
    // Until this time the idle loops give no movement orders. The start value lies in the past, so
    // a fresh NPC may move at once.
    float attackTime = -16.0f;
    // False from the start of Shoot to its end; meanwhile SearchTarget sends the NPC nowhere and
    // the target is not forgotten.
    bool attackFinished = true;
    bool turning = false;
    // A request that RotateTowards clears when it ends. Set while no turn is running, it makes the
    // next turn end before its first step.
    bool cancelRotate = false;
    bool followed = false;
    float targetDistance = 0.0f;
    engine::Vector3 targetDirection{0.0f};
    std::vector<engine::RaycastHit> hits;
    bool sightBlocked = false;
    bool playerIsBehind = false;
    float targetEyeHeight = 0.0f;
    // Aims at the player's lean object when there is one, and stops RotateTowards from choosing an
    // aim point of its own.
    bool pursueTarget = false;
    // The point that turning and the angle test aim at. AttackTarget refreshes it before the sight
    // check, so it also follows a target that is out of sight.
    engine::Vector3 lastVisibleTargetPosition{0.0f};
    // A moment in time, not a duration: an unseen target is forgotten once the clock passes it.
    // Zero means nothing is remembered.
    float timeout = 0.0f;
    bool heardPlayer = false;
    bool heardTarget = false;
    bool damaged = false;
    // True during the half second of a hit reaction, in which no new strike begins.
    bool isHitReaction = false;
    int searchMask = 1059841;  // layers 0, 10, 11, 13 and 20

    engine::Vector3 vec3{0.0f};
    bool hasCurvyRun = false;
    bool isStop = false;
    bool isBoss = false;
    bool isInit = false;
    // Hand targets of the attack pose; the pose itself is not drawn yet.
    engine::Ref<engine::SceneObject> interactableObject;
    std::vector<engine::Ref<engine::Transform>> effectors;
    bool hasDieAnim = false;

    void OnEnable() override;
    void OnStart() override;

    void Init();
    void SpawnNPC();
    void TravelToPoint(const engine::Vector3& position);
    void SetSpeed(float speed);
    engine::Ref<engine::Transform> PickNextWaypoint(const engine::Ref<engine::Transform>& currentWaypoint,
                                                    int curWaypointNumber);

    // Perception and the fight.
    void CanSeeTarget();
    void SearchTarget(const engine::Vector3& position);
    void HitReact() override;
    // The position is taken by value because the routine runs on after the caller has moved on,
    // and the caller's field is rewritten during the turn.
    engine::Routine RotateTowards(engine::Vector3 position, float rotationSpeed, float turnTimer, bool attacking);

    // Ally orders.
    void CommandNPC();
    void GoToPosition(const engine::Vector3& position, bool runToPos);
    void ChangeFaction(int factionChange);

    // Read by the others.
    engine::Vector3 EyePosition() const;
    engine::Vector3 PlayerEyePosition() const;
    float PlayerEyeHeight() const;
    bool TargetIsPlayer() const;
    bool TargetIsLean() const;
    // The player, his lean object, or an NPC whose brain is on.
    bool TargetIsAttackable() const;
    // A random clip of the list on the voice, as every ally answer is said.
    void Say(const Clip& clip);

    // What the NPC's health asks of it (ai_damage_brain.cpp).
    bool IsBoss() const override { return isBoss; }
    bool HasDieAnim() const override { return hasDieAnim; }
    bool UsesClipPlayer() const override { return !useMecanim; }
    int FactionNum() const override { return factionNum; }
    float EyeHeight() const override { return eyeHeight; }
    bool PlayerIsBehind() const override { return playerIsBehind; }
    bool IgnoreFriendlyFire() const override { return ignoreFriendlyFire; }
    bool HasGrudge() const override { return damaged || huntPlayer; }
    bool IsScreamer() const override;
    // Returns a copy of the list, so a caller's changes to it do not reach the brain.
    std::vector<engine::Ref<engine::Collider>> BodyColliders() const override { return colliders; }
    // No boss controller yet: a boss reacts like any NPC.
    void BossDamageEvent() override {}
    bool BossAllowHitReaction() override { return true; }
    void BossDeadEvent() override {}
    void AddHitReaction(const engine::AssetRef<engine::AnimationClip>& clip) override;
    void TargetPlayer(float targetEyeHeight) override;
    void TargetAttacker(engine::Transform& attacker, NPCDamageBrain& attackerBrain) override;
    void SetAttackedTime(float now) override { attackedTime = now; }
    void StopVoice() override;
    void CrossFade(const std::string& state, float seconds) override;
    void UnregisterNPC() override;
    void StopForClipDeath() override;
    void StopForRagdoll() override;
    void SetAnimationEnabled(bool enabled) override;

private:
    engine::Routine StandWatch();
    engine::Routine Patrol();
    engine::Routine PlayFootSteps();
    engine::Routine UpdateModelYaw();
    engine::Routine CurvyMovement();
    engine::Routine AttackTarget();
    engine::Routine Shoot();
    engine::Routine HitReaction();

    void InitOnce();
    void TakePlayer();
    void SetUpSound(engine::AudioSource& source, float volume) const;
    void SetUpClips();
    void IdlePose();
    void Stop();
    void IdleVoice(bool onPatrol);
    void FollowStep();
    void KeepHome(bool running);
    void SenseRange();
    void IgnorePlayerCollisions();
    // The idle tick's look for a target; true when one was seen or heard.
    bool Notices();
    void StartIdle(engine::Routine routine);
    // The clip player's version. A string literal binds here rather than to the std::string
    // overload, because it needs no conversion to a class type.
    void CrossFade(const char* clip, float seconds);
    void SetBools(bool idle, bool walk, bool run, bool attacking);
    bool AgentReady() const;
    bool NoJokePlaying() const;
    void CountJoke();
    float Now() const;

    engine::RoutineHandle idle_;
    engine::RoutineHandle attack_;
    engine::RoutineHandle footsteps_;
    engine::RoutineHandle yaw_;
    engine::RoutineHandle hitReaction_;
    engine::RoutineHandle curvy_;
    float hitReactionSpeed_ = 0.0f;  // the speed a hit reaction restores
};

}  // namespace kestro

// The brain's start-up, spawning onto the navmesh, travel, locomotion clips,
// footsteps, model yaw and the curvy weave.
#include "enemies/ai.h"

#include <cmath>
#include <string>

#include "engine/animation/animation.h"
#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene_data_report.h"
#include "engine/core/world.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/collider.h"
#include "engine/render/camera/camera_component.h"
#include "enemies/animation_data_ai.h"
#include "enemies/damage_receivers.h"
#include "enemies/npc_attack.h"
#include "enemies/npc_registry.h"
#include "enemies/waypoint_group.h"
#include "game_flow/game_manager.h"
#include "player/camera_control.h"
#include "player/fps_rigid_body_walker.h"
#include "player/weapons/player_weapons.h"

namespace kestro {
namespace {

constexpr const char* kNoNavmesh =
    "<color=red>NPC can't find Navmesh:</color> Please bake Navmesh for this scene or reposition NPC closer to "
    "navmesh.";
constexpr float kYawDegreesPerSecond = 180.0f;
constexpr float kWeaveDistance = 15.0f;

// Gives the chosen difficulty's zombieSpeed as a percentage. Without a GameManager, or with
// diffLevel outside the table, it gives 0, which leaves the speeds unchanged.
float ZombieSpeedPercent() {
    const GameManager* hub = GameManager::instance();
    if (hub == nullptr || hub->diffLevel < 0 || hub->diffLevel >= static_cast<int>(hub->difficulityLevel.size()))
        return 0.0f;
    return hub->difficulityLevel[static_cast<size_t>(hub->diffLevel)].zombieSpeed;
}

// Empty when there is no main camera, so TakePlayer tests the result before using it.
engine::Ref<CameraControl> MainCameraControl() {
    if (engine::Ref<engine::Camera> camera = engine::Camera::Main())
        return camera->Object().GetComponent<CameraControl>();
    return {};
}

}  // namespace

float AI::Now() const { return static_cast<float>(Object().GetWorld().GetTime().time); }

// Spawns again on each enabling. InitOnce does its work the first time only, and the old routines
// are stopped before SpawnNPC starts new ones.
void AI::OnEnable() {
    InitOnce();
    StopAllRoutines();
    // The weave is stopped with everything else; an offset left over would bend every later order.
    vec3 = engine::Vector3(0.0f);
    SpawnNPC();
}

// Does nothing once the NPC is set up, whether by an earlier Init or by OnEnable, so a further
// call cannot spawn it twice.
void AI::Init() {
    if (isInit) return;
    InitOnce();
    StopAllRoutines();
    SpawnNPC();
}

// One-time set-up shared by OnEnable and Init. It must run before SpawnNPC, which reads the agent,
// transforms and speeds prepared here.
void AI::InitOnce() {
    if (isInit) return;
    isInit = true;
    myTransform = GetTransform();
    upVec = engine::kVectorUp;
    startPosition = GetTransform().Position();
    timeout = 0.0f;
    attackedTime = -16.0f;
    collisionState = false;
    if (jokeFx) jokePlaying = -2.0f * static_cast<float>(jokeFx->Length());

    // Sped up here only, so re-enabling never raises the speeds again.
    const float raise = 1.0f + ZombieSpeedPercent() / 100.0f;
    // A zombieSpeed of 20 gives a factor of 1.2, so a run speed of 5 becomes 6.
    runSpeed *= raise;
    walkSpeed *= raise;

    // Sources not assigned in the scene are added, since SetUpSound needs a real one for each.
    if (!footstepsFx) footstepsFx = Object().AddComponent<engine::AudioSource>();
    if (!vocalFx) vocalFx = Object().AddComponent<engine::AudioSource>();
    SetUpSound(*footstepsFx, footStepVol);
    SetUpSound(*vocalFx, vocalVol);

    // Without a separate model the NPC's own transform stands in. SetUpClips dereferences it, so
    // this has to come first.
    if (!objectWithAnims) objectWithAnims = GetTransform();
    SetUpClips();
    TakePlayer();

    NPCAttackComponent = GetComponent<NPCAttack>();
    CharacterDamageComponent = GetComponent<CharacterDamage>();
    agent = GetComponent<engine::NavMeshAgent>();
    if (agent) {
        // Set after the raise above, so the agent starts with the raised speed.
        agent->params.speed = runSpeed;
        agent->params.acceleration = 60.0f;
    }
    colliders = Object().GetComponentsInChildren<engine::Collider>(true);
    // Keeps the configured range, because SpawnNPC overwrites attackRange when the NPC hunts the
    // player.
    attackRangeAmt = attackRange;
    IdlePose();
}

void AI::SetUpSound(engine::AudioSource& source, float volume) const {
    source.play_on_awake = false;
    source.settings.spatial_blend = 1.0f;
    source.settings.volume = volume;
    source.settings.pitch = 1.0f;
    source.settings.min_distance = 1.0f;
    source.settings.max_distance = 20.0f;
    source.settings.rolloff_mode = engine::AudioRolloff::Linear;
}

// Finds the component that plays the model's animations: an Animator with useMecanim, otherwise an
// Animation whose clips get their wrap modes and speeds here. Either may be missing, so later code
// tests for it.
void AI::SetUpClips() {
    engine::SceneObject& model = objectWithAnims->Object();
    if (useMecanim) {
        AnimatorComponent = model.GetComponent<engine::Animator>();
        return;
    }
    AnimationComponent = model.GetComponent<engine::Animation>();
    engine::Animation* clips = AnimationComponent.Get();
    if (clips == nullptr) return;
    clips->wrap_mode = engine::WrapMode::Loop;
    hasDieAnim = clips->HasClip("die");
    // Skips clips the model lacks. WrapMode::Default leaves the state's wrap mode alone and sets
    // just the speed.
    const auto set = [&](const char* name, engine::WrapMode wrap, float speed) {
        if (engine::AnimationState* state = clips->State(name)) {
            if (wrap != engine::WrapMode::Default) state->wrap_mode = wrap;
            state->speed = speed;
        }
    };
    set("shoot", engine::WrapMode::Once, shootAnimSpeed);
    set("hitReaction", engine::WrapMode::Once, 1.0f);
    set("walk", engine::WrapMode::Default, walkAnimSpeed);
    set("run", engine::WrapMode::Default, runAnimSpeed);
    clips->Stop();
    if (hasDieAnim) set("die", engine::WrapMode::Once, 1.0f);
}

// Refreshes the references to the player through the main camera. Without a CameraControl the old
// ones are kept; with one that has no playerObj, the transform and walker are cleared.
void AI::TakePlayer() {
    const engine::Ref<CameraControl> control = MainCameraControl();
    if (!control) return;
    playerObj = control->playerObj;
    playerTransform = playerObj ? engine::Ref<engine::Transform>(playerObj->GetTransform()) : nullptr;
    if (control->weaponObj) PlayerWeaponsComponent = control->weaponObj->GetComponentInChildren<PlayerWeapons>(true);
    FPSWalker = playerObj ? playerObj->GetComponent<FPSRigidBodyWalker>() : nullptr;
}

void AI::OnStart() {
    if (auto clips = GetComponent<AnimationDataAi>()) clips->Initialize();
    NPCMgrObj = Object().GetWorld().FindByName("NPC Manager");
    if (NPCMgrObj) NPCRegistryComponent = NPCMgrObj->GetComponent<NPCRegistry>();
    if (NPCRegistryComponent) NPCRegistryComponent->Npcs.emplace_back(*this);
    if (factionNum < 1 || factionNum > 3)
        engine::ReportSceneData(*this, "factionNum " + std::to_string(factionNum) +
                                           " is no faction (1, 2 or 3); it takes no NPC as a target");
    // The chance is a fraction: with 0.25, a roll of 0.6 destroys the NPC. The return keeps the
    // weave from starting on a destroyed object.
    if (engine::Random::Value() > randomSpawnChance) {
        engine::Destroy(&Object());
        return;
    }
    if (hasCurvyRun) curvy_ = StartRoutine(CurvyMovement());
}

// Starts the NPC's loops and gives its first order: hunt the player, stand watch or patrol. It
// needs an agent that is already on the navmesh; otherwise nothing is started.
void AI::SpawnNPC() {
    if (!agent) return;
    if (!agent->IsOnNavMesh()) {
        engine::Log::Error(kNoNavmesh);
        return;
    }
    // One set of loops at a time: a second spawn replaces them.
    StopRoutine(idle_);
    StopRoutine(attack_);
    StopRoutine(footsteps_);
    StopRoutine(yaw_);
    spawnTime = Now();
    footsteps_ = StartRoutine(PlayFootSteps());
    // The yaw loop overwrites the model's local rotation, so it is skipped when the model is the
    // NPC itself, whose own facing would be lost.
    if (objectWithAnims && objectWithAnims != myTransform) yaw_ = StartRoutine(UpdateModelYaw());

    // Hunting takes precedence over standing watch and waypoints, and returns before either is
    // considered.
    if (huntPlayer) {
        // Looks the player up again, since the references from set-up may be empty or out of date
        // by now.
        TakePlayer();
        if (!playerTransform) return;
        target = playerTransform;
        targetEyeHeight = PlayerEyeHeight();
        attackRange = 2048.0f;
        lastVisibleTargetPosition = playerTransform->Position() + playerTransform->Up() * targetEyeHeight;
        attack_ = StartRoutine(AttackTarget());
        speedAmt = runSpeed;
        TravelToPoint(playerTransform->Position());
        return;
    }
    const WaypointGroup* route = waypointGroup.Get();
    // firstWaypoint counts from 1, so 1 means wayPoints[0]. With no route, a number out of range
    // or an empty entry, the NPC stands watch instead.
    const bool hasFirst = route != nullptr && firstWaypoint >= 1 &&
                          firstWaypoint <= static_cast<int>(route->wayPoints.size()) &&
                          route->wayPoints[static_cast<size_t>(firstWaypoint - 1)];
    if (standWatch || !hasFirst) {
        TravelToPoint(startPosition);
        StartIdle(StandWatch());
        return;
    }
    curWayPoint = route->wayPoints[static_cast<size_t>(firstWaypoint - 1)];
    speedAmt = runSpeed;
    // The waypoint replaces the original position, so a later spawn that stands watch travels
    // here.
    startPosition = curWayPoint->Position();
    TravelToPoint(startPosition);
    StartIdle(Patrol());
}

// Replaces the current idle routine, so standing watch and patrolling do not give orders at the
// same time.
void AI::StartIdle(engine::Routine routine) {
    StopRoutine(idle_);
    idle_ = StartRoutine(std::move(routine));
}

// Guards the agent calls in TravelToPoint and Stop: the agent must exist, be active and enabled,
// and stand on the navmesh.
bool AI::AgentReady() const {
    const engine::NavMeshAgent* walker = agent.Get();
    return walker != nullptr && walker->IsActiveAndEnabled() && walker->IsOnNavMesh();
}

void AI::TravelToPoint(const engine::Vector3& position) {
    // Orders are dropped, not queued, during an attack or a hit reaction; the caller has to give
    // them again afterwards.
    if (!attackFinished || isHitReaction) return;
    if (!AgentReady()) {
        engine::Log::Warning("NavMeshAgent is not active or is not on a NavMesh.");
        return;
    }
    // vec3 is the sideways offset from CurvyMovement, zero when not weaving. The destination is
    // set before SetSpeed runs, because that method asks the agent whether it has a path.
    agent->SetDestination(position + vec3);
    agent->SetStopped(false);
    agent->params.speed = speedAmt;
    SetSpeed(speedAmt);
}

// Dereferences the Animator without a test, so callers must have checked it, as SetSpeed does.
void AI::SetBools(bool idle, bool walk, bool run, bool attacking) {
    engine::Animator& animator = *AnimatorComponent;
    animator.SetBool("Attacking", attacking);
    animator.SetBool("Run", run);
    animator.SetBool("Walk", walk);
    animator.SetBool("Idle", idle);
}

void AI::CrossFade(const char* clip, float seconds) {
    if (engine::Animation* clips = AnimationComponent.Get()) clips->CrossFade(clip, seconds);
}

// Chooses the animation and step interval; the agent's own speed is not changed here. With
// walkSpeed 2, a speed of 5 runs, 2 walks and 0 idles. Without a path any speed counts as idle.
void AI::SetSpeed(float speed) {
    const bool moving = agent && agent->HasPath();
    const bool animator = useMecanim && AnimatorComponent;
    if (speed > walkSpeed && moving) {
        if (animator) SetBools(false, false, true, false);
        else if (!useMecanim) CrossFade("run", toRunFadeAnimTime);
        stepInterval = runStepTime;
    } else if (speed > 0.0f && moving) {
        if (animator) SetBools(false, true, false, false);
        else if (!useMecanim) CrossFade("walk", toWalkFadeAnimTime);
        stepInterval = walkStepTime;
    } else {
        if (animator) {
            // Idle is held back until the attack has finished and attackTime has passed, so
            // stopping to attack does not cut the attack pose short.
            const bool resting = attackFinished && attackTime < Now();
            AnimatorComponent->SetBool("Idle", resting);
            if (resting) AnimatorComponent->SetBool("Attacking", false);
            AnimatorComponent->SetBool("Walk", false);
            AnimatorComponent->SetBool("Run", false);
        } else if (!useMecanim && hasIdleAnimStateSetSpeed) {
            CrossFade("idle", toIdleFadeAnimTime);
        }
        // A negative interval marks standing still: PlayFootSteps stays silent and UpdateModelYaw
        // turns to idleYaw.
        stepInterval = -1.0f;
    }
}

void AI::IdlePose() {
    if (useMecanim) {
        if (!AnimatorComponent) return;
        AnimatorComponent->SetBool("Idle", attackFinished && attackTime < Now());
        AnimatorComponent->SetBool("Walk", false);
        AnimatorComponent->SetBool("Run", false);
        return;
    }
    CrossFade("idle", toIdleFadeAnimTime);
}

// IdlePose follows SetSpeed because SetSpeed fades to the idle clip only when
// hasIdleAnimStateSetSpeed is set, while IdlePose does so regardless of that flag.
void AI::Stop() {
    speedAmt = 0.0f;
    if (AgentReady()) agent->SetStopped(true);
    SetSpeed(0.0f);
    IdlePose();
}

// Plays a random step sound, then waits for the current interval. A change of pace is noticed when
// that wait ends.
engine::Routine AI::PlayFootSteps() {
    while (true) {
        if (!footSteps.empty() && stepInterval > 0.0f && footstepsFx) {
            footstepsFx->settings.pitch = 1.0f;
            footstepsFx->settings.volume = footStepVol;
            footstepsFx->PlayOneShot(engine::Random::Pick(footSteps));
        }
        // While standing still it checks again each frame. Every pass must wait on something, or
        // the loop would never hand control back.
        if (stepInterval > 0.0f) co_await engine::Seconds(stepInterval);
        else co_await engine::NextFrame();
    }
}

// Turns the model towards movingYaw or idleYaw at a fixed rate: at 180 degrees a second, a frame
// of 0.02 s turns it by at most 3.6 degrees.
engine::Routine AI::UpdateModelYaw() {
    while (true) {
        const float wanted = stepInterval > 0.0f ? movingYaw : idleYaw;
        const float step = kYawDegreesPerSecond * Object().GetWorld().GetTime().delta_time;
        yawAmt = engine::MoveTowards(yawAmt, wanted, step);
        objectWithAnims->SetLocalRotation(engine::Euler(0.0f, yawAmt, 0.0f));
        co_await engine::NextFrame();
    }
}

// Swings vec3 between -10 and 10 along the world's x axis, one second each way, while the target
// is more than 15 away. The offset bends only orders given through TravelToPoint after the change.
// The distance is tested between swings, so the weave may go on for up to two seconds after the
// target comes near.
engine::Routine AI::CurvyMovement() {
    while (true) {
        if (targetDistance > kWeaveDistance) {
            vec3 = engine::Vector3(-10.0f, 0.0f, 0.0f);
            co_await engine::Seconds(1.0f);
            vec3 = engine::Vector3(10.0f, 0.0f, 0.0f);
            co_await engine::Seconds(1.0f);
        } else {
            vec3 = engine::Vector3(0.0f);
            co_await engine::Seconds(1.0f);
        }
    }
}

// A quarter of the capsule's height, so 2 gives 0.5; 0 when the walker or its capsule is missing.
float AI::PlayerEyeHeight() const {
    const FPSRigidBodyWalker* walker = FPSWalker.Get();
    const engine::CharacterController* capsule = walker != nullptr ? walker->capsule.Get() : nullptr;
    return capsule != nullptr ? capsule->height * 0.25f : 0.0f;
}

engine::Vector3 AI::EyePosition() const { return GetTransform().Position() + upVec * eyeHeight; }

// Gives the world origin when no player is known.
engine::Vector3 AI::PlayerEyePosition() const {
    return playerTransform ? playerTransform->Position() + upVec * PlayerEyeHeight() : engine::Vector3(0.0f);
}

bool AI::TargetIsPlayer() const { return target && playerTransform && target == playerTransform; }

// The walker's leanObj counts as a target in its own right, so aiming at it is treated like aiming
// at the player in TargetIsAttackable.
bool AI::TargetIsLean() const {
    const FPSRigidBodyWalker* walker = FPSWalker.Get();
    return target && walker != nullptr && walker->leanObj && target == &walker->leanObj->GetTransform();
}

// Any other target needs an AI component that is active and enabled, so a disabled NPC stops being
// attackable.
bool AI::TargetIsAttackable() const {
    if (TargetIsPlayer() || TargetIsLean()) return true;
    const AI* other = TargetAIComponent.Get();
    return target && other != nullptr && other->IsActiveAndEnabled();
}

}  // namespace kestro

#pragma once
// The player's movement controller on the engine's capsule controller: walk,
// sprint with stamina, crouch, prone, lean, jump, gravity, falls, ledge climbing
// and swimming with drowning. It reads InputControl's fields once per physics
// step; falls and drowning hurt through the player's ApplyDamage.
#include <string>
#include <vector>

#include "engine/audio/audio_clip_asset.h"
#include "engine/core/component.h"
#include "engine/core/describer_fwd.h"
#include "engine/core/scene_object.h"
#include "engine/physics/character_controller.h"
#include "player/footstep_surface.h"

namespace engine {
class Camera;
class CapsuleCollider;
}

namespace kestro {

class FPSPlayer;
class InputControl;

class FPSRigidBodyWalker : public engine::Component {
    KESTRO_COMPONENT(FPSRigidBodyWalker, engine::Component)

public:
    // Speeds in metres per second.
    float walkSpeed = 4.0f;
    float sprintSpeed = 7.5f;
    float crouchSpeed = 2.0f;
    float proneSpeed = 1.0f;
    float swimSpeed = 2.5f;
    float moveSpeedMult = 1.0f;  // slow motion's factor on the speeds
    float inputX = 0.0f;
    float inputY = 0.0f;
    bool cancelSprint = false;  // ends a sprint until the sprint button is let go
    bool canRun = false;        // sprinting now
    bool sprintActive = false;
    float sprintStopTime = 0.0f;
    // Stamina, in seconds of sprint.
    bool limitedSprint = true;
    float staminaForSprint = 15.0f;  // full stamina; 5 while badly injured
    float staminaForSprintAmt = 15.0f;
    float staminaRecoveryRate = 1.0f;  // stamina regained per second off the sprint
    bool catchBreathSound = true;
    bool breathFxState = false;  // the out-of-breath sound has played
    // Posture. Heights are of the capsule; the camera sits eyeHeight below its top.
    bool crouched = false;
    bool prone = false;
    bool proneMove = false;  // prone and moving
    bool hideWeapon = false;
    bool holdingObject = false;
    float dropTime = -16.0f;  // game time a carried object was last let go
    float standingHeight = 1.8f;
    float crouchHeight = 1.2f;
    float proneHeight = 0.6f;
    float eyeHeight = 0.15f;
    float playerHeightMod = 0.0f;  // standing height minus the current one
    // Lean: leanObj carries the lean collider leanCol sideways by up to leanDistance.
    engine::Ref<engine::SceneObject> leanObj;
    engine::Ref<engine::CapsuleCollider> leanCol;
    float leanDistance = 0.6f;
    float leanAmt = 0.0f;  // signed, 0 upright
    // Jump, gravity, climbing.
    float jumpSpeed = 5.5f;
    float gravity = 20.0f;
    float climbSpeed = 3.0f;
    bool jumpBtn = false;  // jump held since the last landing or climb
    bool grounded = false;
    bool climbing = false;
    bool noClimbingSfx = false;
    float verticalSpeedAmt = 0.0f;
    engine::Ref<engine::CharacterController> capsule;
    bool isActivekeepGoingForward = false;  // forced forward walk at ledges
    // Falls: a drop longer than fallDamageThreshold hurts by its length times the multiplier.
    float fallDamageThreshold = 3.0f;
    float fallDamageMultiplier = 5.0f;
    bool falling = false;
    float fallStartLevel = 0.0f;
    // Water.
    float holdBreathDuration = 15.0f;
    float drownDamage = 7.0f;
    float diveStartTime = 0.0f;
    float drownStartTime = 0.0f;
    bool holdingBreath = false;
    bool drowning = false;
    bool inWater = false;
    float waterLevel = 0.0f;  // the surface of the water the player is in
    // Footsteps: a step every footstepInterval metres, from the list of the ground's tag.
    std::vector<FootstepSurface> footSteps;
    float footstepInterval = 2.2f;
    float footstepVolume = 0.6f;

    bool isBadlyInjured() const { return _isBadlyInjured; }
    void SetIsBadlyInjured(bool injured);

    void OnStart() override;
    void OnPhysicsStep() override;

    void CalculateFallingDamage(float fallDistance);
    // Water zones call these while the player is inside them.
    void EnterWater(float surface);
    void ExitWater();
    // A ledge pull: a velocity change upwards, in metres per second, taken at the next step.
    void PullUp(float speed);

    // Where the view is: the top of the capsule less eyeHeight.
    engine::Vector3 EyePosition() const;

private:
    bool Ready();
    void ReadInput();
    void UpdatePosture(float dt);
    void UpdateSprint(float dt);
    void UpdateLean(float dt);
    engine::Vector3 HorizontalVelocity() const;
    void UpdateVertical(float dt);
    void Land(float fallDistance);
    void UpdateWater();
    void Footsteps(float moved);
    void PlayAtView(const engine::AssetRef<engine::AudioClipAsset>& clip, float volume) const;

    bool _isBadlyInjured = false;
    bool reported_ = false;  // a missing part was logged
    bool prone_button_ = false;
    bool forced_walk_ = false;
    bool winded_ = false;  // ran out of stamina and has not yet got it all back
    float vertical_velocity_ = 0.0f;
    float pull_ = 0.0f;  // ledge pulls since the last step
    float step_distance_ = 0.0f;
    engine::Ref<InputControl> input_;
    engine::Ref<FPSPlayer> player_;
};

}  // namespace kestro

/*
 * Moves the player's capsule one physics step at a time and tells other code how the player moves.
 * OnPhysicsStep reads the input, settles posture, sprint, lean and water, then joins a horizontal
 * and a vertical velocity into a single capsule move. That move decides grounded, which the next
 * step's sprint, lean and jump go by. The positions before and after it feed fall damage and
 * footsteps. Damage goes to FPSPlayer, whose use ray in turn reads canRun, sprintStopTime and
 * playerHeightMod.
 */
#include "player/fps_rigid_body_walker.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_service.h"
#include "engine/core/describer.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/camera/camera_component.h"
#include "engine/ui/image.h"
#include "game_flow/game_manager.h"
#include "player/fps_player.h"
#include "player/input_control.h"

namespace kestro {

KESTRO_REGISTER(FPSRigidBodyWalker)

namespace {

constexpr float kFullStamina = 15.0f;
constexpr float kInjuredStamina = 5.0f;
constexpr float kGroundStick = 2.0f;    // keeps the capsule on slopes and steps going down
constexpr float kSinkSpeed = 0.8f;      // a swimmer who does not swim up goes down
constexpr float kPostureEase = 6.0f;    // capsule height change per second, in metres
constexpr float kLeanEase = 4.0f;

float Now() { return static_cast<float>(engine::GameTime().time); }

}  // namespace

void FPSRigidBodyWalker::Describe(engine::Describer<FPSRigidBodyWalker>& d) {
    d.Field("walkSpeed", &FPSRigidBodyWalker::walkSpeed)
        .Field("sprintSpeed", &FPSRigidBodyWalker::sprintSpeed)
        .Field("crouchSpeed", &FPSRigidBodyWalker::crouchSpeed)
        .Field("proneSpeed", &FPSRigidBodyWalker::proneSpeed)
        .Field("swimSpeed", &FPSRigidBodyWalker::swimSpeed)
        .Field("moveSpeedMult", &FPSRigidBodyWalker::moveSpeedMult)
        .Field("inputX", &FPSRigidBodyWalker::inputX)
        .Field("inputY", &FPSRigidBodyWalker::inputY)
        .Field("cancelSprint", &FPSRigidBodyWalker::cancelSprint)
        .Field("canRun", &FPSRigidBodyWalker::canRun)
        .Field("sprintActive", &FPSRigidBodyWalker::sprintActive)
        .Field("sprintStopTime", &FPSRigidBodyWalker::sprintStopTime)
        .Field("limitedSprint", &FPSRigidBodyWalker::limitedSprint)
        .Field("staminaForSprint", &FPSRigidBodyWalker::staminaForSprint)
        .Field("staminaForSprintAmt", &FPSRigidBodyWalker::staminaForSprintAmt)
        .Field("staminaRecoveryRate", &FPSRigidBodyWalker::staminaRecoveryRate)
        .Field("catchBreathSound", &FPSRigidBodyWalker::catchBreathSound)
        .Field("breathFxState", &FPSRigidBodyWalker::breathFxState)
        .Field("crouched", &FPSRigidBodyWalker::crouched)
        .Field("prone", &FPSRigidBodyWalker::prone)
        .Field("proneMove", &FPSRigidBodyWalker::proneMove)
        .Field("hideWeapon", &FPSRigidBodyWalker::hideWeapon)
        .Field("holdingObject", &FPSRigidBodyWalker::holdingObject)
        .Field("dropTime", &FPSRigidBodyWalker::dropTime)
        .Field("standingHeight", &FPSRigidBodyWalker::standingHeight)
        .Field("crouchHeight", &FPSRigidBodyWalker::crouchHeight)
        .Field("proneHeight", &FPSRigidBodyWalker::proneHeight)
        .Field("eyeHeight", &FPSRigidBodyWalker::eyeHeight)
        .Field("playerHeightMod", &FPSRigidBodyWalker::playerHeightMod)
        .Field("leanObj", &FPSRigidBodyWalker::leanObj)
        .Field("leanCol", &FPSRigidBodyWalker::leanCol)
        .Field("leanDistance", &FPSRigidBodyWalker::leanDistance)
        .Field("leanAmt", &FPSRigidBodyWalker::leanAmt)
        .Field("jumpSpeed", &FPSRigidBodyWalker::jumpSpeed)
        .Field("gravity", &FPSRigidBodyWalker::gravity)
        .Field("climbSpeed", &FPSRigidBodyWalker::climbSpeed)
        .Field("jumpBtn", &FPSRigidBodyWalker::jumpBtn)
        .Field("grounded", &FPSRigidBodyWalker::grounded)
        .Field("climbing", &FPSRigidBodyWalker::climbing)
        .Field("noClimbingSfx", &FPSRigidBodyWalker::noClimbingSfx)
        .Field("verticalSpeedAmt", &FPSRigidBodyWalker::verticalSpeedAmt)
        .Field("capsule", &FPSRigidBodyWalker::capsule)
        .Field("isActivekeepGoingForward", &FPSRigidBodyWalker::isActivekeepGoingForward)
        .Field("fallDamageThreshold", &FPSRigidBodyWalker::fallDamageThreshold)
        .Field("fallDamageMultiplier", &FPSRigidBodyWalker::fallDamageMultiplier)
        .Field("falling", &FPSRigidBodyWalker::falling)
        .Field("fallStartLevel", &FPSRigidBodyWalker::fallStartLevel)
        .Field("holdBreathDuration", &FPSRigidBodyWalker::holdBreathDuration)
        .Field("drownDamage", &FPSRigidBodyWalker::drownDamage)
        .Field("diveStartTime", &FPSRigidBodyWalker::diveStartTime)
        .Field("drownStartTime", &FPSRigidBodyWalker::drownStartTime)
        .Field("holdingBreath", &FPSRigidBodyWalker::holdingBreath)
        .Field("drowning", &FPSRigidBodyWalker::drowning)
        .Field("inWater", &FPSRigidBodyWalker::inWater)
        .Field("waterLevel", &FPSRigidBodyWalker::waterLevel)
        .Field("footSteps", &FPSRigidBodyWalker::footSteps)
        .Field("footstepInterval", &FPSRigidBodyWalker::footstepInterval)
        .Field("footstepVolume", &FPSRigidBodyWalker::footstepVolume)
        .Property("isBadlyInjured", &FPSRigidBodyWalker::isBadlyInjured, &FPSRigidBodyWalker::SetIsBadlyInjured)
        .Method("CalculateFallingDamage", &FPSRigidBodyWalker::CalculateFallingDamage);
}

// Stamina above the new limit is cut off: 12 becomes 5 on injury. On recovery the limit goes back
// to 15, but the 5 stays and has to fill up. Setting the same value again changes nothing.
void FPSRigidBodyWalker::SetIsBadlyInjured(bool injured) {
    if (injured == _isBadlyInjured) return;
    _isBadlyInjured = injured;
    staminaForSprint = injured ? kInjuredStamina : kFullStamina;
    staminaForSprintAmt = std::min(staminaForSprintAmt, staminaForSprint);
}

void FPSRigidBodyWalker::OnStart() {
    if (!capsule) capsule = Object().GetComponent<engine::CharacterController>();
    input_ = Object().GetComponent<InputControl>();
    player_ = Object().GetComponent<FPSPlayer>();
    staminaForSprintAmt = std::min(staminaForSprintAmt, staminaForSprint);
    fallStartLevel = GetTransform().Position().y;
    // The lean collider rides with the body; the body must not walk into it.
    if (capsule && leanCol) engine::Physics::IgnoreCollision(*capsule, *leanCol);
}

// Without its capsule or a camera the walker cannot move the player; it says so
// once and stands still, so the rest of the level goes on.
bool FPSRigidBodyWalker::Ready() {
    // Tested again on each step, so the walker starts to move once both exist; reported_ limits
    // the message alone.
    const char* missing = !capsule ? "character controller" : !engine::Camera::Main() ? "camera" : nullptr;
    if (missing == nullptr) return true;
    if (!reported_)
        engine::Log::Error("FPSRigidBodyWalker on '" + Object().Name() + "' has no " + missing +
                           "; the player cannot move");
    reported_ = true;
    return false;
}

// The order counts: posture and sprint use the input just read, and the speed uses posture, sprint
// and water. Until capsule->Move has run, grounded is still the result of the last step.
void FPSRigidBodyWalker::OnPhysicsStep() {
    if (!Ready()) return;
    const float dt = engine::GameTime().delta_time;
    if (dt <= 0.0f) return;
    ReadInput();
    UpdatePosture(dt);
    UpdateSprint(dt);
    UpdateLean(dt);
    UpdateWater();

    const engine::Vector3 before = GetTransform().Position();
    const engine::Vector3 horizontal = HorizontalVelocity();
    UpdateVertical(dt);
    const bool was_grounded = grounded;
    capsule->Move((horizontal + engine::Vector3(0.0f, vertical_velocity_, 0.0f)) * dt);
    grounded = capsule->IsGrounded() || climbing;
    const engine::Vector3 after = GetTransform().Position();

    if (!grounded && !inWater) {
        // Holds the highest point of the time in the air: a jump from 0 that peaks at 1.2 and ends
        // at -3 is a fall of 4.2.
        if (!falling || after.y > fallStartLevel) fallStartLevel = std::max(after.y, before.y);
        falling = true;
    } else {
        // Water and ladders end a fall without damage. After that, fallStartLevel follows the body
        // until it leaves the ground again.
        if (falling && !was_grounded && grounded && !inWater && !climbing) Land(fallStartLevel - after.y);
        falling = false;
        fallStartLevel = after.y;
    }
    // Measured from the positions, not from the input, so pushing against a wall makes no
    // footsteps.
    if (grounded && !climbing) Footsteps(glm::length(engine::Vector3(after.x - before.x, 0.0f, after.z - before.z)));
}

void FPSRigidBodyWalker::ReadInput() {
    InputControl* input = input_.Get();
    if (input == nullptr) return;
    // Set here, before the input is read, so InputControl's own frame cannot undo
    // it; cleared here too, so leaving the ledge stops the walk at once.
    if (isActivekeepGoingForward)
        input->moveY = 1.0f;
    else if (forced_walk_)
        input->moveY = 0.0f;
    forced_walk_ = isActivekeepGoingForward;
    inputX = std::clamp(input->moveX, -1.0f, 1.0f);
    inputY = std::clamp(input->moveY, -1.0f, 1.0f);
}

// Prone toggles on each press, crouch lasts while its button is held, and prone wins over crouch.
// prone_button_ keeps the last button state; without it a held button would flip prone on every
// step.
void FPSRigidBodyWalker::UpdatePosture(float dt) {
    const InputControl* input = input_.Get();
    const bool prone_button = input != nullptr && input->proneHold;
    if (prone_button && !prone_button_) prone = !prone;
    prone_button_ = prone_button;
    crouched = !prone && input != nullptr && input->crouchHold;
    proneMove = prone && (inputX != 0.0f || inputY != 0.0f);

    const float target = climbing ? 1.0f : prone ? proneHeight : crouched ? crouchHeight : standingHeight;
    capsule->height = engine::MoveTowards(capsule->height, target, kPostureEase * dt);
    // Feet stay where the standing capsule has them.
    capsule->center.y = (capsule->height - standingHeight) * 0.5f;
    // With a standing height of 2.0 and 1.2 now, center.y is -0.4 and the capsule's bottom is at
    // -1.0, as when standing; this value is then 0.8 and lengthens the reach of the use ray.
    playerHeightMod = standingHeight - capsule->height;
}

// Sprinting needs the button, forward input, ground under the feet and an upright player out of
// the water. Once cancelSprint is set, it blocks the sprint until the button is released.
void FPSRigidBodyWalker::UpdateSprint(float dt) {
    const InputControl* input = input_.Get();
    const bool held = input != nullptr && input->sprintHold;
    if (!held) cancelSprint = false;
    const bool was_sprinting = sprintActive;
    sprintActive = held && !cancelSprint && inputY > 0.0f && grounded && !crouched && !prone && !inWater &&
                   (!limitedSprint || !winded_);
    // Written on the step the sprint ends; UseRayOff counts its 0.4 s from here.
    if (was_sprinting && !sprintActive) sprintStopTime = Now();
    canRun = sprintActive;

    if (limitedSprint) {
        if (sprintActive) {
            staminaForSprintAmt = std::max(0.0f, staminaForSprintAmt - dt);
            winded_ = staminaForSprintAmt <= 0.0f;
        } else if (staminaForSprintAmt < staminaForSprint) {
            staminaForSprintAmt = std::min(staminaForSprint, staminaForSprintAmt + staminaRecoveryRate * dt);
        }
        // A winded player sprints again only once his stamina is full.
        if (staminaForSprintAmt >= staminaForSprint) {
            winded_ = false;
            breathFxState = false;
        }
        FPSPlayer* player = player_.Get();
        // Both clips must be set, though just one is played. breathFxState keeps the sound to one
        // per exhaustion.
        if (staminaForSprintAmt <= 0.0f && !breathFxState && catchBreathSound && player != nullptr &&
            player->catchBreath && player->catchBreath_injured) {
            PlayAtView(_isBadlyInjured ? player->catchBreath_injured : player->catchBreath, 1.0f);
            breathFxState = true;
        }
    }
    // Divided by the full 15 for everyone, so an injured player with 5 left sees a third of the
    // bar.
    if (GameManager* hub = GameManager::instance())
        if (engine::Image* bar = hub->stamina_Ui.Get()) bar->SetFillAmount(staminaForSprintAmt / kFullStamina);
}

void FPSRigidBodyWalker::UpdateLean(float dt) {
    const InputControl* input = input_.Get();
    // Stays 0 in the air and while sprinting, so a lean goes back by itself. Both buttons together
    // cancel out.
    float target = 0.0f;
    if (input != nullptr && !sprintActive && grounded)
        target = (input->leanRightHold ? leanDistance : 0.0f) - (input->leanLeftHold ? leanDistance : 0.0f);
    leanAmt = engine::MoveTowards(leanAmt, target, kLeanEase * leanDistance * dt);
    if (engine::SceneObject* lean = leanObj.Get()) {
        engine::Vector3 local = lean->GetTransform().LocalPosition();
        local.x = leanAmt;
        lean->GetTransform().SetLocalPosition(local);
    }
}

engine::Vector3 FPSRigidBodyWalker::HorizontalVelocity() const {
    engine::Vector3 forward = GetTransform().Forward();
    // The pitch is removed, so looking up or down does not slow the walk. Looking straight up
    // leaves nothing to normalize, and the world's forward is used.
    forward.y = 0.0f;
    forward = glm::length(forward) > 1e-4f ? glm::normalize(forward) : engine::kVectorForward;
    const engine::Vector3 right(forward.z, 0.0f, -forward.x);
    engine::Vector3 wish = right * inputX + forward * inputY;
    // Both axes at 1 make a length of about 1.41, cut to 1 so that diagonals are not faster.
    // Shorter input is kept: a half pushed stick gives half the speed.
    if (glm::length(wish) > 1.0f) wish = glm::normalize(wish);
    const float speed = inWater ? swimSpeed
                        : prone   ? proneSpeed
                        : crouched ? crouchSpeed
                        : sprintActive ? sprintSpeed
                                       : walkSpeed;
    return wish * speed * moveSpeedMult;
}

// Climbing, water, ground and air are tested in that order. The first three replace the velocity;
// in the air it builds up from step to step.
void FPSRigidBodyWalker::UpdateVertical(float dt) {
    const InputControl* input = input_.Get();
    const bool jump_held = input != nullptr && input->jumpHold;
    // The flag stays up until the button is released, so holding it does not jump again on
    // landing.
    if (!jump_held) jumpBtn = false;
    const float pull = pull_;
    pull_ = 0.0f;
    if (climbing) {
        vertical_velocity_ = verticalSpeedAmt * climbSpeed + pull;
        return;
    }
    vertical_velocity_ += pull;
    if (inWater) {
        vertical_velocity_ = jump_held ? swimSpeed : -kSinkSpeed;
        return;
    }
    if (grounded) {
        // Set afresh each step, so no fall speed builds up while standing; a walk off an edge
        // starts from -2.
        vertical_velocity_ = -kGroundStick;
        if (input != nullptr && input->jumpPress && !jumpBtn && !prone && !crouched) {
            vertical_velocity_ = jumpSpeed;
            jumpBtn = true;
        }
        return;
    }
    // The flags are from the last move. A head against a ceiling ends the rise at once, instead of
    // staying there until gravity has used up the speed.
    if (vertical_velocity_ > 0.0f && (capsule->LastCollisionFlags() & engine::kCollisionAbove))
        vertical_velocity_ = 0.0f;
    vertical_velocity_ -= gravity * dt;
}

// Calls within one step add up, and UpdateVertical spends the sum once. It takes effect on a
// ladder and in the air; on the ground and in water the velocity is set afresh.
void FPSRigidBodyWalker::PullUp(float speed) { pull_ += speed; }

void FPSRigidBodyWalker::Land(float fallDistance) {
    // The threshold decides whether there is damage, not how much: with threshold 5 and multiplier
    // 2, a fall of 6 costs 12 and one of 5 nothing.
    if (fallDistance > fallDamageThreshold) CalculateFallingDamage(fallDistance);
}

void FPSRigidBodyWalker::CalculateFallingDamage(float fallDistance) {
    if (fallDamageMultiplier <= 0.0f) return;
    if (FPSPlayer* player = player_.Get()) player->ApplyDamage(fallDistance * fallDamageMultiplier, nullptr, false, false);
}

void FPSRigidBodyWalker::EnterWater(float surface) {
    inWater = true;
    waterLevel = surface;
}

void FPSRigidBodyWalker::ExitWater() {
    inWater = false;
    // Cleared so that the next dive starts with a full breath.
    holdingBreath = false;
    drowning = false;
}

void FPSRigidBodyWalker::UpdateWater() {
    const bool under = inWater && EyePosition().y < waterLevel;
    const float now = Now();
    if (under && !holdingBreath) {
        diveStartTime = now;
        drownStartTime = now;
    }
    holdingBreath = under;
    if (!under) {
        drowning = false;
        return;
    }
    const float held = now - diveStartTime;
    // With a duration of 15 s, drowning is set after 10 s, the first damage comes just after 15 s
    // and more follows about every 1.75 s. Getting the eyes above the surface starts the count
    // again.
    if (held > holdBreathDuration / 1.5f) drowning = true;
    if (held > holdBreathDuration && now > drownStartTime) {
        drownStartTime = now + 1.75f;
        if (FPSPlayer* player = player_.Get()) player->ApplyDamage(drownDamage, nullptr, false, false);
    }
}

engine::Vector3 FPSRigidBodyWalker::EyePosition() const {
    // eyeHeight is measured down from the capsule's top, so the eye sinks with a crouch: height
    // 2.0, centre 0 and eyeHeight 0.2 put it 0.8 above the body's position.
    const float top = capsule ? capsule->center.y + capsule->height * 0.5f : standingHeight * 0.5f;
    return GetTransform().Position() + engine::Vector3(0.0f, top - eyeHeight, 0.0f);
}

void FPSRigidBodyWalker::Footsteps(float moved) {
    step_distance_ += moved;
    if (step_distance_ < footstepInterval) return;
    // Reset before the ground is looked up, so ground with no matching surface skips one footstep
    // and is not searched on every physics step.
    step_distance_ = 0.0f;
    const engine::Collider* ground = capsule->GroundCollider();
    if (ground == nullptr) return;
    for (const FootstepSurface& surface : footSteps)
        if (ground->Object().CompareTag(surface.tag) && !surface.clips.empty()) {
            PlayAtView(engine::Random::Pick(surface.clips), footstepVolume);
            return;
        }
}

void FPSRigidBodyWalker::PlayAtView(const engine::AssetRef<engine::AudioClipAsset>& clip, float volume) const {
    auto* audio = Object().GetWorld().GetService<engine::AudioService>();
    const engine::Ref<engine::Camera> camera = engine::Camera::Main();
    if (audio == nullptr || !camera) return;
    engine::AudioSourceSettings settings = engine::PointSoundSettings();
    settings.volume = volume;
    // Played where the camera is, so the body's distance from the camera does not weaken the
    // sound.
    audio->PlayClipAtPoint(clip, camera->GetTransform().Position(), settings);
}

}  // namespace kestro

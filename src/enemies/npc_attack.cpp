/*
 * Fires bursts of single ray shots. doneShooting starts true and Fire clears it, so OnFrame
 * continues a burst that a call to Fire has opened, until the count is reached or the target stops
 * being attackable. Fire keeps the interval through shooting and shootStartTime and hands over to
 * FireOneShot, which aims, casts the ray, damages one object and plays the sound. OnLateFrame
 * times the muzzle flash from the same start time, and a routine shakes the camera when the struck
 * object has a rigidbody.
 */
#include "enemies/npc_attack.h"

#include "engine/audio/audio_source.h"
#include "engine/core/describer.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene_data_report.h"
#include "engine/core/world.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera/camera_component.h"
#include "engine/render/filters/earthquake_shake.h"
#include "engine/render/meshes/mesh_renderer.h"
#include "engine/render/particles/particle_system_component.h"
#include "enemies/ai.h"
#include "enemies/damage_receivers.h"
#include "player/camera_control.h"
#include "player/fps_player.h"
#include "player/fps_rigid_body_walker.h"
#include "player/lean_collider_damage.h"
#include "player/weapons/weapon_effects.h"

namespace kestro {
namespace {

// These are the layers that Damage has a branch for; a layer added there belongs here too.
constexpr int kTargetLayers = (1 << 0) | (1 << 11) | (1 << 13) | (1 << 20);

engine::Vector3 Spread(float inaccuracy) {
    return {engine::Random::Range(-inaccuracy, inaccuracy), engine::Random::Range(-inaccuracy, inaccuracy),
            engine::Random::Range(-inaccuracy, inaccuracy)};
}

}  // namespace

KESTRO_REGISTER(NPCAttack)

void NPCAttack::Describe(engine::Describer<NPCAttack>& d) {
    d.Field("AIComponent", &NPCAttack::AIComponent)
        .Field("WeaponEffectsComponent", &NPCAttack::WeaponEffectsComponent)
        .Field("FPSWalker", &NPCAttack::FPSWalker)
        .Field("playerObj", &NPCAttack::playerObj)
        .Field("myTransform", &NPCAttack::myTransform)
        .Field("targetPos", &NPCAttack::targetPos)
        .Field("inaccuracy", &NPCAttack::inaccuracy)
        .Field("fireRate", &NPCAttack::fireRate)
        .Field("burstShots", &NPCAttack::burstShots)
        .Field("randomShots", &NPCAttack::randomShots)
        .Field("force", &NPCAttack::force)
        .Field("damage", &NPCAttack::damage)
        .Field("isMeleeAttack", &NPCAttack::isMeleeAttack)
        .Field("isVomiting", &NPCAttack::isVomiting)
        .Field("isScreamer", &NPCAttack::isScreamer)
        .Field("damageAmt", &NPCAttack::damageAmt)
        .Field("doneShooting", &NPCAttack::doneShooting)
        .Field("shotsFired", &NPCAttack::shotsFired)
        .Field("randBurstState", &NPCAttack::randBurstState)
        .Field("randShotsAmt", &NPCAttack::randShotsAmt)
        .Field("shooting", &NPCAttack::shooting)
        .Field("reloading", &NPCAttack::reloading)
        .Field("mFlashState", &NPCAttack::mFlashState)
        .Field("rayOrigin", &NPCAttack::rayOrigin)
        .Field("targetDir", &NPCAttack::targetDir)
        .Field("hitObject", &NPCAttack::hitObject)
        .Field("muzzleFlash", &NPCAttack::muzzleFlash)
        .Field("muzzleFlashTransform", &NPCAttack::muzzleFlashTransform)
        .Field("firesnd", &NPCAttack::firesnd)
        .Field("fireFxRandPitch", &NPCAttack::fireFxRandPitch)
        .Field("aSource", &NPCAttack::aSource)
        .Field("vomitingParticle", &NPCAttack::vomitingParticle)
        .Field("shootStartTime", &NPCAttack::shootStartTime)
        .Field("earthQuake", &NPCAttack::earthQuake)
        .Field("speedOfVib", &NPCAttack::speedOfVib)
        .Field("XOfVib", &NPCAttack::XOfVib)
        .Field("YOfVib", &NPCAttack::YOfVib)
        .Method("Fire", &NPCAttack::Fire);
}

float NPCAttack::Now() const { return static_cast<float>(Object().GetWorld().GetTime().time); }

void NPCAttack::OnEnable() {
    myTransform = GetTransform();
    if (muzzleFlash) muzzleFlashTransform = muzzleFlash->GetTransform();
    AIComponent = GetComponent<AI>();
    // The player's parts are all reached through the main camera. Each step may come up empty, and
    // the attack then goes on without that part.
    if (engine::Ref<engine::Camera> camera = engine::Camera::Main()) {
        if (auto control = camera->Object().GetComponent<CameraControl>()) {
            playerObj = control->playerObj;
            const auto& children = control->GetTransform().Children();
            // The shake is looked for on the second child, hence the test for more than one.
            if (children.size() > 1) earthQuake = children[1]->Object().GetComponent<engine::EarthquakeShake>();
            if (control->weaponObj) WeaponEffectsComponent = control->weaponObj->GetComponentInChildren<WeaponEffects>(true);
        }
    }
    FPSWalker = playerObj ? playerObj->GetComponent<FPSRigidBodyWalker>() : nullptr;
    aSource = GetComponent<engine::AudioSource>();
    // Two intervals in the past means the first shot need not wait, even at time zero: with 0.097
    // the start is -0.194, and adding one interval still gives a time before zero. It also keeps
    // the muzzle flash dark.
    shootStartTime = -2.0f * fireRate;
    if (const AI* brain = AIComponent.Get(); brain != nullptr && !namedMask_ && (brain->searchMask & kTargetLayers) == 0) {
        namedMask_ = true;
        engine::ReportSceneData(*this, "its brain's search mask holds no layer a shot can damage (0, 11, 13 or 20)");
    }
}

void NPCAttack::Fire() {
    // Calls during a reload are dropped, and the interval lock is lifted so that the first call
    // afterwards can fire.
    if (reloading) {
        shooting = false;
        return;
    }
    if (shooting) {
        // A call that finds the interval over merely lifts the lock; the shot comes with the next
        // call. OnFrame lifts it beforehand, so a burst loses no frame here.
        if (shootStartTime + fireRate < Now()) shooting = false;
        return;
    }
    FireOneShot();
    shootStartTime = Now();
    shooting = true;
    doneShooting = false;
}

void NPCAttack::OnFrame() {
    if (Now() > shootStartTime + fireRate) shooting = false;
    const AI* brain = AIComponent.Get();
    // With burstShots 3 and no extra shots, the opening call fires the first and this branch the
    // other two; at 3 < 3 the burst ends.
    if (!doneShooting && shotsFired < burstShots + randShotsAmt && brain != nullptr && brain->TargetIsAttackable()) {
        Fire();
        if (!randBurstState) {
            // The extra shots are drawn once per burst; randBurstState holds the number until the
            // burst ends.
            randShotsAmt = engine::Random::Range(0, randomShots);
            randBurstState = true;
        }
    } else {
        // Losing the target drops the rest of the burst: the count restarts at zero and another
        // call to Fire has to open a new one.
        shotsFired = 0;
        doneShooting = true;
        randBurstState = false;
    }
}

void NPCAttack::OnLateFrame() {
    engine::MeshRenderer* flash = muzzleFlash.Get();
    if (flash == nullptr) return;
    // The flash lasts a third of the interval, about 0.03 seconds at a fireRate of 0.097.
    // mFlashState, set by each shot, makes the renderer switch on once per shot.
    if (Now() - shootStartTime < fireRate * 0.33f) {
        if (mFlashState) {
            flash->SetEnabled(true);
            mFlashState = false;
        }
    } else {
        flash->SetEnabled(false);
    }
}

// Needs a brain, which FireOneShot checks first. Within 2.5 units the aim is exact; beyond that it
// is spread, and raised to eye height for a player who neither crouches nor lies prone.
engine::Vector3 NPCAttack::AimPoint() const {
    const AI& brain = *AIComponent;
    const engine::Vector3 last = brain.lastVisibleTargetPosition;
    if (glm::distance(GetTransform().Position(), last) <= 2.5f) return last;
    const FPSRigidBodyWalker* walker = FPSWalker.Get();
    const bool lowPlayer = walker != nullptr && (walker->crouched || walker->prone);
    if (!brain.TargetIsPlayer() || lowPlayer) return last + Spread(inaccuracy);
    return last + Spread(inaccuracy) + brain.target->Up() * brain.targetEyeHeight;
}

void NPCAttack::FireOneShot() {
    const AI* brain = AIComponent.Get();
    if (brain == nullptr) return;
    targetPos = AimPoint();
    rayOrigin = GetTransform().Position() + engine::kVectorUp * brain->eyeHeight;
    const engine::Vector3 offset = targetPos - rayOrigin;
    const float length = glm::length(offset);
    // Dividing by a length near zero would give an unusable direction, so the direction becomes
    // zero instead.
    targetDir = length < 1e-5f ? engine::Vector3(0.0f) : offset / length;

    // The ray ends at the aim point, so a target that has backed away beyond it is missed.
    hits = engine::Physics::RaycastAll(rayOrigin, targetDir, length, brain->searchMask);
    const engine::RaycastHit* hit = nullptr;
    for (const auto& candidate : hits)
        if (candidate.transform && !candidate.transform->IsChildOf(GetTransform())) {
            hit = &candidate;
            break;
        }
    hitObject = hit != nullptr;
    if (hit != nullptr) Damage(*hit);
    PlayAttack();
    mFlashState = true;
    shotsFired += 1;
    // A shot called for while the component is disabled enables it, so that OnFrame can carry on
    // the burst.
    SetEnabled(true);
}

void NPCAttack::Damage(const engine::RaycastHit& hit) {
    if (engine::Rigidbody* body = hit.rigidbody.Get()) {
        const float step = Object().GetWorld().GetTime().fixed_delta_time;
        // The push depends on the physics step: at 0.02 the divisor is 2, so a force of 20 becomes
        // a velocity change of 10, whatever the body's mass.
        body->AddForce(targetDir * force / (step * 100.0f), engine::ForceMode::VelocityChange);
        // The running routine is stopped first; otherwise its end would switch off the new shake
        // early.
        StopRoutine(shake_);
        shake_ = StartRoutine(CameraShaker());
    }
    if (!hit.collider || !hit.object) return;
    engine::SceneObject& struck = *hit.object;
    const int layer = struck.Layer();
    // Hits on layers 11 and 20, where the player's receivers are sought, get no impact effect.
    if (layer != 20 && layer != 11 && WeaponEffectsComponent)
        WeaponEffectsComponent->ImpactEffects(hit.collider, hit.point, true, isMeleeAttack, hit.normal);
    // The amount is rolled between the base and its double: a damage of 10 gives 10 to 20.
    damageAmt = engine::Random::Range(damage, 2.0f * damage);
    if (layer == 0) {
        if (auto breakable = struck.GetComponent<BreakableObject>()) breakable->ApplyDamage(damageAmt);
    } else if (layer == 11 || layer == 20) {
        if (auto player = struck.GetComponent<FPSPlayer>())
            player->ApplyDamage(damageAmt, &GetTransform(), isMeleeAttack, isVomiting);
        if (auto lean = struck.GetComponent<LeanColliderDamage>()) lean->ApplyDamage(damageAmt);
    } else if (layer == 13) {
        // isPlayer stays false, so a body part passes the amount on without its multiplier and its
        // armour is left alone.
        HitSource source;
        source.attackerPosition = GetTransform().Position();
        source.attacker = GetTransform();
        if (auto health = struck.GetComponent<CharacterDamage>()) health->ApplyDamage(damageAmt, source);
        if (auto part = struck.GetComponent<LocationDamage>()) part->ApplyDamage(damageAmt, source);
    }
}

void NPCAttack::PlayAttack() {
    if (isVomiting && !isMeleeAttack)
        if (engine::ParticleSystemComponent* vomit = vomitingParticle.Get()) vomit->Play();
    // The herd answers when the screamer's object carries one.
    if (isScreamer) Object().SendMessage("ZombieHerd");
    engine::AudioSource* source = aSource.Get();
    if (source == nullptr || firesnd.empty()) return;
    const engine::AssetRef<engine::AudioClipAsset>& clip = engine::Random::Pick(firesnd);
    source->settings.pitch = engine::Random::Range(fireFxRandPitch, 1.0f);
    // The scale cancels the source's own volume: at 0.5 it is 1.6, and 0.5 times 1.6 is 0.8. A
    // silent source is skipped, which also avoids dividing by zero.
    if (clip && source->Volume() > 0.0f) source->PlayOneShot(clip, 0.8f / source->Volume());
}

engine::Routine NPCAttack::CameraShaker() {
    engine::EarthquakeShake* shake = earthQuake.Get();
    if (shake == nullptr) co_return;
    // A shake that restarts one still running keeps the values noted before the first.
    if (!shake->Enabled()) {
        notedSpeed_ = shake->settings.speed;
        notedX_ = shake->settings.x;
        notedY_ = shake->settings.y;
    }
    // A speed of zero starts no shake and leaves the settings untouched, but one already running
    // is still switched off after the wait.
    if (speedOfVib != 0.0f) {
        shake->settings.speed = speedOfVib;
        shake->settings.x = XOfVib;
        shake->settings.y = YOfVib;
        shake->SetEnabled(true);
    }
    co_await engine::Seconds(0.4f);
    // The shake component may have been destroyed during the wait, so the reference is tested
    // again before the pointer is used.
    if (!earthQuake) co_return;
    shake->SetEnabled(false);
    if (speedOfVib != 0.0f) {
        shake->settings.speed = notedSpeed_;
        shake->settings.x = notedX_;
        shake->settings.y = notedY_;
    }
}

}  // namespace kestro

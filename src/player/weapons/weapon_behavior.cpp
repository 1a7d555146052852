/*
 * Runs one weapon: reads the trigger while it is in hand, decides whether a shot may go, spends a
 * round, applies hits and refills the magazine. ReadFireInput calls Fire, which asks FireGate and
 * on Gate::Shot calls TakeShot; that starts the FireOneShot routine, which either casts pellets
 * into HitObject or launches a projectile. Game time rules delays and reloads, audio time the beat
 * of the shots. Rounds are split between ammo, the reserve, and bulletsLeft, the magazine, and the
 * weapon event reports both.
 */
#include "player/weapons/weapon_behavior.h"

#include <algorithm>
#include <string>

#include "enemies/damage_receivers.h"
#include "engine/audio/audio_service.h"
#include "engine/core/describer.h"
#include "engine/core/random.h"
#include "engine/core/scene_data_report.h"
#include "engine/core/world.h"
#include "engine/physics/rigidbody.h"
#include "engine/ui/image.h"
#include "game_flow/game_manager.h"
#include "player/camera_control.h"
#include "player/fps_player.h"
#include "player/fps_rigid_body_walker.h"
#include "player/weapons/arrow_object.h"
#include "player/weapons/carried_weapons_events.h"
#include "player/weapons/explosive_object.h"
#include "player/weapons/player_weapons.h"
#include "player/weapons/projectile_pool.h"
#include "player/weapons/weapon_effects.h"
#include "player/weapons/weapon_view_model.h"

namespace kestro {
namespace {

// The layers on which HitObject deals damage. A hit on another layer still gets the push and the
// impact effect.
constexpr int kPropLayer = 0;
constexpr int kBreakableLayer = 1;
constexpr int kNpcLayer = 13;

}  // namespace

KESTRO_REGISTER(WeaponBehavior)

void WeaponBehavior::Describe(engine::Describer<WeaponBehavior>& d) {
    d.Field("haveWeapon", &WeaponBehavior::haveWeapon)
        .Field("addsToTotalWeaps", &WeaponBehavior::addsToTotalWeaps)
        .Field("dropWillDupe", &WeaponBehavior::dropWillDupe)
        .Field("weaponNumber", &WeaponBehavior::weaponNumber)
        .Field("ammo", &WeaponBehavior::ammo)
        .Field("bulletsLeft", &WeaponBehavior::bulletsLeft)
        .Field("bulletsPerClip", &WeaponBehavior::bulletsPerClip)
        .Field("bulletsToReload", &WeaponBehavior::bulletsToReload)
        .Field("maxAmmo", &WeaponBehavior::maxAmmo)
        .Field("upgradable", &WeaponBehavior::upgradable)
        .Field("objectModel", &WeaponBehavior::objectModel)
        .Field("firePowerLevel", &WeaponBehavior::firePowerLevel)
        .Field("bulletPerClipLevel", &WeaponBehavior::bulletPerClipLevel)
        .Field("fireRateLevel", &WeaponBehavior::fireRateLevel)
        .Field("reloadSpeedLevel", &WeaponBehavior::reloadSpeedLevel)
        .Field("upgradeWeaponData", &WeaponBehavior::upgradeWeaponData)
        .Field("fireRate", &WeaponBehavior::fireRate)
        .Field("shootStartTime", &WeaponBehavior::shootStartTime)
        .Field("canZoom", &WeaponBehavior::canZoom)
        .Field("zoomIsBlock", &WeaponBehavior::zoomIsBlock)
        .Field("hitCancelsBlock", &WeaponBehavior::hitCancelsBlock)
        .Field("onlyBlockMelee", &WeaponBehavior::onlyBlockMelee)
        .Field("blockDefenseAmt", &WeaponBehavior::blockDefenseAmt)
        .Field("blockCoverage", &WeaponBehavior::blockCoverage)
        .Field("blockSound", &WeaponBehavior::blockSound)
        .Field("meleeSwingDelay", &WeaponBehavior::meleeSwingDelay)
        .Field("meleeActive", &WeaponBehavior::meleeActive)
        .Field("unarmed", &WeaponBehavior::unarmed)
        .Field("showAimingCrosshair", &WeaponBehavior::showAimingCrosshair)
        .Field("showZoomedCrosshair", &WeaponBehavior::showZoomedCrosshair)
        .Field("weaponLookDirection", &WeaponBehavior::weaponLookDirection)
        .Field("lastReload", &WeaponBehavior::lastReload)
        .Field("reloadLastTime", &WeaponBehavior::reloadLastTime)
        .Field("reloadLastStartTime", &WeaponBehavior::reloadLastStartTime)
        .Field("shooting", &WeaponBehavior::shooting)
        .Field("spawnShell", &WeaponBehavior::spawnShell)
        .Field("fireOnRelease", &WeaponBehavior::fireOnRelease)
        .Field("maxHoldTime", &WeaponBehavior::maxHoldTime)
        .Field("fireHoldTimer", &WeaponBehavior::fireHoldTimer)
        .Field("fireHoldMult", &WeaponBehavior::fireHoldMult)
        .Field("hasIndicatorFireHoleTimer", &WeaponBehavior::hasIndicatorFireHoleTimer)
        .Field("indicatorFireHoleTimer", &WeaponBehavior::indicatorFireHoleTimer)
        .Field("projectile", &WeaponBehavior::projectile)
        .Field("projectileForce", &WeaponBehavior::projectileForce)
        .Field("projectilePoolIndex", &WeaponBehavior::projectilePoolIndex)
        .Field("fireDamageAddArrow", &WeaponBehavior::fireDamageAddArrow)
        .Field("damage", &WeaponBehavior::damage)
        .Field("offhandMeleeDamage", &WeaponBehavior::offhandMeleeDamage)
        .Field("force", &WeaponBehavior::force)
        .Field("range", &WeaponBehavior::range)
        .Field("projectileCount", &WeaponBehavior::projectileCount)
        .Field("shotSpread", &WeaponBehavior::shotSpread)
        .Field("rayMask", &WeaponBehavior::rayMask)
        .Field("tracerDist", &WeaponBehavior::tracerDist)
        .Field("tracerDistSwim", &WeaponBehavior::tracerDistSwim)
        .Field("doReload", &WeaponBehavior::doReload)
        .Field("semiAuto", &WeaponBehavior::semiAuto)
        .Field("semiState", &WeaponBehavior::semiState)
        .Field("fireableUnderwater", &WeaponBehavior::fireableUnderwater)
        .Field("lowerGunForSwim", &WeaponBehavior::lowerGunForSwim)
        .Field("cantFireState", &WeaponBehavior::cantFireState)
        .Field("waterFireState", &WeaponBehavior::waterFireState)
        .Field("doReleaseFire", &WeaponBehavior::doReleaseFire)
        .Field("canShoot", &WeaponBehavior::canShoot)
        .Field("reloading", &WeaponBehavior::reloading)
        .Field("recoveryTime", &WeaponBehavior::recoveryTime)
        .Field("recoveryTimeAmt", &WeaponBehavior::recoveryTimeAmt)
        .Field("startTime", &WeaponBehavior::startTime)
        .Field("readyTimeAmt", &WeaponBehavior::readyTimeAmt)
        .Field("reloadTime", &WeaponBehavior::reloadTime)
        .Field("reloadStartTime", &WeaponBehavior::reloadStartTime)
        .Field("reloadEndTime", &WeaponBehavior::reloadEndTime)
        .Field("bulletsReloaded", &WeaponBehavior::bulletsReloaded)
        .Field("firingPauseMinimumTime", &WeaponBehavior::firingPauseMinimumTime)
        .Field("schedulingTime", &WeaponBehavior::schedulingTime)
        .Field("bulletsJustFired", &WeaponBehavior::bulletsJustFired)
        .Field("hitCount", &WeaponBehavior::hitCount)
        .Field("silentShots", &WeaponBehavior::silentShots)
        .Field("initialSilentShots", &WeaponBehavior::initialSilentShots)
        .Field("fireVol", &WeaponBehavior::fireVol)
        .Field("firePitch", &WeaponBehavior::firePitch)
        .Field("fireSnd", &WeaponBehavior::fireSnd)
        .Field("meleeSnd", &WeaponBehavior::meleeSnd)
        .Field("noammoSnd", &WeaponBehavior::noammoSnd)
        .Field("reloadSnd", &WeaponBehavior::reloadSnd)
        .Field("firefx", &WeaponBehavior::firefx)
        .Field("firefx2", &WeaponBehavior::firefx2)
        .Field("otherfx", &WeaponBehavior::otherfx)
        .Field("PlayerWeaponsComponent", &WeaponBehavior::PlayerWeaponsComponent)
        .Field("viewModel", &WeaponBehavior::viewModel)
        .Method("Fire", &WeaponBehavior::Fire)
        .Method("LoadWeaponAmmo", &WeaponBehavior::LoadWeaponAmmo)
        .Method("Reload", &WeaponBehavior::Reload);
}

// Links set earlier, by the scene or by PlayerWeapons, are kept; only empty ones are looked up.
void WeaponBehavior::OnCreate() {
    if (!PlayerWeaponsComponent) PlayerWeaponsComponent = Object().GetComponentInParent<PlayerWeapons>();
    if (!viewModel) viewModel = Object().GetComponent<WeaponViewModel>();
}

void WeaponBehavior::OnStart() { LoadWeaponAmmo(); }

void WeaponBehavior::OnFrame() {
    // FireOneShot reads the direction again when the shot is really cast.
    weaponLookDirection = Eye().Forward();
    ReadFireInput();
}

void WeaponBehavior::ReadFireInput() {
    const PlayerWeapons* weapons = PlayerWeaponsComponent.Get();
    // During a switch the old weapon is still the current one until it is lowered, so it keeps
    // reading input here; the switching test in FireGate holds back its ordinary shots.
    if (weapons == nullptr || weapons->CurrentWeaponBehaviorComponent.Get() != this) return;
    const FPSPlayer* player = weapons->FPSPlayerComponent.Get();
    const InputControl* input = player != nullptr ? player->InputComponent.Get() : nullptr;
    if (input == nullptr) return;
    if (input->reloadPress) Reload();
    // The release is the step from held to free, so it must be worked out before fire_held_ is
    // overwritten.
    const bool released = fire_held_ && !input->fireHold;
    fire_held_ = input->fireHold;
    // One empty click under water per pull of the trigger.
    if (!fire_held_) cantFireState = true;
    if (!fireOnRelease) {
        // Called on each frame while held; FireGate sets the pace. Clearing semiState once the
        // button is up is what allows a semi-automatic weapon its next shot.
        if (fire_held_) Fire();
        if (!fire_held_) semiState = false;
        return;
    }
    if (fire_held_) {
        fireHoldTimer += Object().GetWorld().GetTime().delta_time;
        // The charge runs from 0 to 1: with maxHoldTime 2, half a second gives 0.25 and anything
        // past 2 s stays at 1. A maxHoldTime of 0 means full charge at once and avoids the
        // division.
        fireHoldMult = maxHoldTime > 0.0f ? std::min(fireHoldTimer / maxHoldTime, 1.0f) : 1.0f;
        if (hasIndicatorFireHoleTimer && indicatorFireHoleTimer) indicatorFireHoleTimer->SetFillAmount(fireHoldMult);
    } else if (released) {
        // Lets this shot past the canShoot, switching and recovery tests in FireGate. The charge
        // is dropped below whether or not a shot went, so a refused release has to be drawn again.
        doReleaseFire = true;
        Fire();
        fireHoldTimer = 0.0f;
        fireHoldMult = 0.0f;
        if (hasIndicatorFireHoleTimer && indicatorFireHoleTimer) indicatorFireHoleTimer->SetFillAmount(0.0f);
    }
}

// Shots and the use ray start at the camera, not at the weapon model.
const engine::Transform& WeaponBehavior::Eye() const {
    const PlayerWeapons* weapons = PlayerWeaponsComponent.Get();
    // Without a switcher or camera the weapon's own transform serves.
    return weapons != nullptr && weapons->mainCamTransform ? *weapons->mainCamTransform : GetTransform();
}

void WeaponBehavior::LoadWeaponAmmo() {
    // A clip size of -5 would put -5 rounds in the magazine and add 5 to the reserve, so bad data
    // leaves the counts alone and is logged once.
    if (bulletsPerClip < 0) {
        if (!bad_clip_reported_)
            engine::ReportSceneData(*this, "negative clip size " + std::to_string(bulletsPerClip),
                                    engine::LogLevel::Error);
        bad_clip_reported_ = true;
        return;
    }
    // Rounds still in the magazine go back to the reserve first, so a refill never loses any.
    ammo += bulletsLeft;
    // With 20 in reserve, 5 loaded and a clip of 12, the pool is 25: 12 go to the magazine and 13
    // stay. A pool of 7 gives 7 and 0. The magazine must be worked out first, because the next
    // line changes ammo.
    bulletsLeft = std::min(ammo, bulletsPerClip);
    ammo = std::max(ammo - bulletsPerClip, 0);
    RaiseWeaponEvent();
}

void WeaponBehavior::Fire() {
    // Stop leaves without the weapon event, while a refusal with NoShot still raises it, so the
    // choice FireGate makes decides whether the labels are told.
    switch (FireGate(AudioTime())) {
        case Gate::Stop: return;
        case Gate::NoShot: break;
        case Gate::Shot: TakeShot(); break;
    }
    RaiseWeaponEvent();
}

// Tests in order permission, rounds, camera, water, reload state, delays and the beat; the first
// failure picks the answer, so moving a test can change whether the event is raised. Not a pure
// query: it may play the empty click and moves nextFireTime.
WeaponBehavior::Gate WeaponBehavior::FireGate(double audio_time) {
    GameManager* hub = GameManager::instance();
    if (hub == nullptr || !hub->can_player_fire) return Gate::Stop;
    if (!meleeActive) {
        // A weapon with doReload lives off its magazine, one without straight off the reserve,
        // matching what FireOneShot spends.
        if (doReload ? bulletsLeft <= 0 : ammo < 1) return Gate::Stop;
        if (semiAuto && semiState) return Gate::Stop;
    }
    PlayerWeapons* weapons = PlayerWeaponsComponent.Get();
    if (weapons != nullptr && weapons->CameraControlComponent && weapons->CameraControlComponent->rotating)
        return Gate::Stop;
    // A gun fires under water only with fireableUnderwater set and lowerGunForSwim clear; melee is
    // exempt.
    if (!meleeActive && UnderWater() && !(fireableUnderwater && !lowerGunForSwim)) {
        ClickEmpty();
        return Gate::Stop;
    }

    if (!meleeActive) {
        // Equal numbers mean the whole magazine is filled in one step; otherwise the reload goes
        // in steps of bulletsToReload.
        const bool whole_magazine = bulletsToReload == bulletsPerClip;
        // A magazine weapon must not be reloading. One without reloads needs just a round in
        // reserve.
        const bool may_fire = (whole_magazine && !reloading) || (!doReload && ammo > 0);
        if (!may_fire) {
            if (whole_magazine) return Gate::NoShot;
            const float now = GameTime();
            if (!reloading && bulletsLeft <= 0) return Gate::NoShot;
            // A stepwise reload can be broken off once two steps' worth is loaded and reloadTime
            // has passed since the last step. With one round per step, that takes at least two
            // rounds in the magazine.
            if (reloading && (2 * bulletsToReload > bulletsLeft || now < reloadEndTime + reloadTime))
                return Gate::NoShot;
        }
    }

    const float now = GameTime();
    // Melee and a shot on release skip these tests but not the ready delay below, which runs from
    // the startTime set at the weapon switch.
    if (!doReleaseFire && !meleeActive) {
        const bool switching = weapons != nullptr && weapons->switching;
        if (!canShoot || switching || now <= recoveryTime + recoveryTimeAmt) return Gate::NoShot;
    }
    if (now <= startTime + readyTimeAmt) return Gate::NoShot;

    // Keeps shots at least 0.8 of fireRate apart on the audio clock: with a rate of 0.1 and the
    // last shot at 5.0, nothing goes before 5.08.
    if (lastFireTime + 0.8 * fireRate > audio_time) return Gate::Stop;
    // After a pause the old beat is dropped and the next shot is due now. During steady fire
    // nextFireTime stays at the last shot plus fireRate, so uneven frames do not add up.
    if (audio_time > lastFireTime + firingPauseMinimumTime) nextFireTime = audio_time;
    // In slow motion fireRate must also pass in game time: at half speed, 0.1 s of game time takes
    // 0.2 s of real time.
    if (Object().GetWorld().GetTime().time_scale < 1.0f && now < shootStartTime + fireRate) return Gate::Stop;
    // Opens schedulingTime early so the sound can be queued before it is due: with a shot due at
    // 5.1 and a lead of 0.05, a call after 5.05 passes.
    if (audio_time <= nextFireTime - schedulingTime) return Gate::NoShot;
    return Gate::Shot;
}

// Carries out a shot that FireGate has allowed. Call it only after that check, since it relies on
// nextFireTime having been brought up to date there.
void WeaponBehavior::TakeShot() {
    const engine::Time& time = Object().GetWorld().GetTime();
    firePitch = engine::Random::Range(0.96f, 1.0f);
    if (meleeActive) {
        if (firefx && meleeSnd) firefx->PlayOneShot(meleeSnd, fireVol);
        silentShots = 1;
    } else {
        // Two sources take turns, so that setting up the next shot does not disturb the one still
        // sounding. Without firefx2 the first source serves both turns.
        engine::AudioSource* source = (use_second_fire_source_ && firefx2) ? firefx2.Get() : firefx.Get();
        use_second_fire_source_ = !use_second_fire_source_;
        if (source != nullptr && fireSnd) {
            source->settings.pitch = firePitch;
            if (time.time_scale == 1.0f) {
                // Scheduled on the audio clock so that automatic fire keeps an even beat.
                source->clip = fireSnd;
                source->SetVolume(fireVol);
                source->PlayScheduled(nextFireTime);
            } else {
                // At any other time scale the shot sounds at once instead of at nextFireTime.
                source->PlayOneShot(fireSnd, fireVol);
            }
        }
        silentShots = initialSilentShots;
    }
    // Stores the planned time, not the current one, and counts on from it: at a rate of 0.1 the
    // shots fall at 5.0, 5.1 and 5.2 whichever frame handles them.
    lastFireTime = nextFireTime;
    nextFireTime += fireRate;
    if (bulletsToReload != bulletsPerClip) {
        // A shot abandons a round-by-round reload.
        bulletsReloaded = 0;
        // Puts the last reload before the start of game time, so that its end time does not hold
        // back the next shot.
        reloadStartTime = reloadEndTime = reloadLastStartTime = -16.0f;
    }
    // A swing still waiting out its delay is stopped here, and its hit does not land.
    StopRoutine(shot_routine_);
    shot_routine_ = StartRoutine(FireOneShot());
    // A stopped routine does not reach its own last lines, so reloading has to be cleared here;
    // otherwise FireGate would go on refusing shots and Reload would not start again.
    StopRoutine(reload_routine_);
    reloading = false;
    if (otherfx) otherfx->clip.reset();
    if (viewModel) viewModel->StopReload();
    if (ShowsShot()) {
        PlayerWeapons* weapons = PlayerWeaponsComponent.Get();
        if (viewModel)
            viewModel->ShowShot(ThirdPerson(), spawnShell, weapons != nullptr ? weapons->mainCamTransform.Get() : nullptr);
        ++bulletsJustFired;
    } else if (viewModel) {
        viewModel->ShowSwing();
    }
    // Holds further shots until ReadFireInput sees the trigger up.
    if (semiAuto) semiState = true;
    const FPSPlayer* player = Player();
    const FPSRigidBodyWalker* walker = player != nullptr ? player->FPSWalkerComponent.Get() : nullptr;
    if (walker != nullptr && walker->holdingObject) return;
    // The slow-motion test in FireGate counts from this game time.
    shootStartTime = static_cast<float>(time.time);
    shooting = true;
    doReleaseFire = false;
}

// Either a swing delay or an active melee blow makes the attack show as a swing, without counting
// it in bulletsJustFired.
bool WeaponBehavior::ShowsShot() const { return meleeSwingDelay == 0.0f && !meleeActive; }

// While cantFireState is true the click may still sound; clearing it here keeps a held trigger
// quiet until ReadFireInput sets it again.
void WeaponBehavior::ClickEmpty() {
    if (!cantFireState) return;
    if (otherfx && noammoSnd) otherfx->PlayOneShot(noammoSnd, 1.0f);
    cantFireState = false;
    waterFireState = true;
}

// Null without a switcher or player; UnderWater and ThirdPerson then answer false.
const FPSPlayer* WeaponBehavior::Player() const {
    const PlayerWeapons* weapons = PlayerWeaponsComponent.Get();
    return weapons != nullptr ? weapons->FPSPlayerComponent.Get() : nullptr;
}

// Follows the walker's holdingBreath, not the position of the weapon or the camera.
bool WeaponBehavior::UnderWater() const {
    const FPSPlayer* player = Player();
    const FPSRigidBodyWalker* walker = player != nullptr ? player->FPSWalkerComponent.Get() : nullptr;
    return walker != nullptr && walker->holdingBreath;
}

bool WeaponBehavior::ThirdPerson() const {
    const FPSPlayer* player = Player();
    const SmoothMouseLook* look = player != nullptr ? player->MouseLookComponent.Get() : nullptr;
    return look != nullptr && look->thirdPerson;
}

// The round is spent before any wait, so a swing that is cut short during its delay does not give
// it back.
engine::Routine WeaponBehavior::FireOneShot() {
    if (!meleeActive) {
        if (doReload)
            --bulletsLeft;
        else
            --ammo;
    }
    // Counted anew for each shot; HitObject uses it to limit impact effects on flesh.
    hitCount = 0;
    if (meleeSwingDelay > 0.0f) co_await engine::Seconds(meleeSwingDelay);
    // Read after the delay, so a blow goes where the player looks when it lands, not where they
    // looked when it began.
    const engine::Transform& eye = Eye();
    weaponLookDirection = eye.Forward();
    // An index of 0 or more launches one projectile, and projectileCount and shotSpread play no
    // part; a negative index casts rays.
    if (projectilePoolIndex >= 0) {
        LaunchProjectile(eye.Position(), weaponLookDirection);
        co_return;
    }
    // A projectileCount of 0 still fires one pellet.
    for (int pellet = 0; pellet < std::max(projectileCount, 1); ++pellet) {
        // Each pellet starts from the straight direction, so the random turns do not add up from
        // one to the next.
        engine::Vector3 direction = weaponLookDirection;
        if (shotSpread > 0.0f)
            direction = engine::Euler(engine::Random::Range(-shotSpread, shotSpread),
                                      engine::Random::Range(-shotSpread, shotSpread), 0.0f) *
                        direction;
        CastPellet(eye.Position(), direction);
    }
}

void WeaponBehavior::CastPellet(const engine::Vector3& origin, const engine::Vector3& direction) {
    engine::RaycastHit hit;
    if (engine::Physics::Raycast(origin, direction, range, hit, rayMask)) HitObject(hit, direction, false);
    // The tracer is drawn whether or not the ray hit anything.
    const PlayerWeapons* weapons = PlayerWeaponsComponent.Get();
    if (WeaponEffects* effects = weapons != nullptr ? weapons->WeaponEffectsComponent.Get() : nullptr)
        effects->BulletTracers(direction, origin, tracerDist, tracerDistSwim, true);
}

void WeaponBehavior::LaunchProjectile(const engine::Vector3& origin, const engine::Vector3& direction) {
    PlayerWeapons* weapons = PlayerWeaponsComponent.Get();
    ProjectilePool* pool = weapons != nullptr ? weapons->projectilePool.Get() : nullptr;
    // A missing pool is handled like a bad index: no projectile, and one logged error for this
    // weapon. FireOneShot has already spent the round by now.
    if (pool == nullptr || !pool->Has(projectilePoolIndex)) {
        if (!bad_pool_index_reported_)
            engine::ReportSceneData(*this, "no projectile at pool index " + std::to_string(projectilePoolIndex),
                                    engine::LogLevel::Error);
        bad_pool_index_reported_ = true;
        return;
    }
    // Starts half a unit ahead of the eye and points along its flight.
    engine::Ref<engine::SceneObject> shot =
        pool->Spawn(projectilePoolIndex, origin + direction * 0.5f, engine::LookRotation(direction));
    if (!shot) return;
    // The charge scales the added damage but not the speed: 40 at half charge adds 20. A
    // projectile without an ArrowObject is spawned but not launched here.
    if (auto arrow = shot->GetComponent<ArrowObject>())
        arrow->Launch(direction * projectileForce, fireDamageAddArrow * fireHoldMult);
}

// Handles one ray hit: push, damage by layer, the player's hit time, then the impact effect. A
// second cast pushes and damages as well but shows no effect.
void WeaponBehavior::HitObject(const engine::RaycastHit& hit, const engine::Vector3& directionArg,
                               bool isSecondCast) {
    engine::SceneObject* target = hit.object.Get();
    if (target == nullptr) return;
    // The divisor is the physics step times 100: at a step of 0.02 s it is 2, so a force of 10
    // gives an impulse of 5. Kinematic bodies and those without gravity are left alone.
    if (engine::Rigidbody* body = hit.rigidbody.Get(); body != nullptr && body->settings.use_gravity && !body->is_kinematic)
        body->AddForce(directionArg * (force / (Object().GetWorld().GetTime().fixed_delta_time * 100.0f)),
                       engine::ForceMode::Impulse);

    const float damageAmt = meleeActive ? offhandMeleeDamage : damage;
    PlayerWeapons* weapons = PlayerWeaponsComponent.Get();
    FPSPlayer* player = weapons != nullptr ? weapons->FPSPlayerComponent.Get() : nullptr;
    bool damaged = false;
    switch (target->Layer()) {
        case kPropLayer:
            // The explosive is tried only when there is no breakable, so a prop with both takes
            // the damage once.
            if (auto breakable = target->GetComponent<BreakableObject>()) {
                breakable->ApplyDamage(damageAmt);
                damaged = true;
            } else if (auto explosive = target->GetComponent<ExplosiveObject>()) {
                explosive->ApplyDamage(damageAmt);
                damaged = true;
            }
            break;
        case kBreakableLayer:
            if (auto breakable = target->GetComponent<BreakableObject>()) {
                breakable->ApplyDamage(damageAmt);
                damaged = true;
            }
            break;
        case kNpcLayer: {
            HitSource source;
            source.direction = directionArg;
            source.attackerPosition = Eye().Position();
            source.attacker = GetTransform();
            source.isPlayer = true;
            source.hitBody = hit.rigidbody;
            if (auto health = target->GetComponent<CharacterDamage>()) {
                source.bodyForce = force;
                health->ApplyDamage(damageAmt, source);
                damaged = true;
            }
            // Tried in addition to CharacterDamage, not instead of it. The part gets no bodyForce,
            // so an object with both receivers is handed the push once.
            if (auto part = target->GetComponent<LocationDamage>()) {
                source.bodyForce = 0.0f;
                part->ApplyDamage(damageAmt, source);
                damaged = true;
            }
            break;
        }
        default: break;
    }
    if (damaged && player != nullptr) player->UpdateHitTime();

    if (isSecondCast) return;
    // Lets the first flesh hit of a shot through and stops the rest: eight pellets in flesh show
    // one effect. It comes after the damage, so each pellet still hurts, and other surfaces do not
    // raise the count.
    if (target->CompareTag("Flesh") && hitCount++ > 0) return;
    if (WeaponEffects* effects = weapons != nullptr ? weapons->WeaponEffectsComponent.Get() : nullptr)
        effects->ImpactEffects(hit.collider, hit.point, false, meleeSwingDelay != 0.0f || meleeActive, hit.normal);
}

// Refuses when there is nothing to load, no room for it, or a reload under way, which would
// otherwise run twice and move rounds in both. The handle is kept so that TakeShot can break the
// reload off.
void WeaponBehavior::Reload() {
    if (meleeActive || !doReload || reloading || ammo <= 0 || bulletsLeft >= bulletsPerClip) return;
    reload_routine_ = StartRoutine(ReloadSequence());
}

engine::Routine WeaponBehavior::ReloadSequence() {
    reloading = true;
    lastReload = true;
    reloadStartTime = reloadLastStartTime = GameTime();
    if (otherfx && reloadSnd) {
        otherfx->clip = reloadSnd;
        otherfx->Play();
    }
    // A whole-magazine reload passes once, as it ends with a full clip or an empty reserve; a
    // stepwise one repeats. Steps finished before a shot breaks in keep their rounds.
    while (bulletsLeft < bulletsPerClip && ammo > 0) {
        if (viewModel) viewModel->ShowReload(reloadTime);
        // Rounds move after the wait, so a reload stopped during it loads nothing and costs
        // nothing.
        co_await engine::Seconds(reloadTime);
        const int step = bulletsToReload == bulletsPerClip ? bulletsPerClip - bulletsLeft : bulletsToReload;
        // With a clip of 30, 12 loaded and 10 in reserve, the step is 18 but 10 rounds move,
        // leaving 22 and 0. Steps of 4 into a clip of 6 with 5 loaded move 1.
        const int rounds = std::min({step, ammo, bulletsPerClip - bulletsLeft});
        bulletsLeft += rounds;
        ammo -= rounds;
        bulletsReloaded += rounds;
        // FireGate counts from here before a shot may break into a stepwise reload.
        reloadEndTime = GameTime();
    }
    reloading = false;
    lastReload = false;
    reloadLastTime = GameTime();
    // Raised once at the end, not after each step.
    RaiseWeaponEvent();
}

void WeaponBehavior::RaiseWeaponEvent() const {
    CarriedWeaponsEvents::WeaponFireInvocation(weaponNumber, ammo, bulletsLeft);
}

// Narrowed to float to match the time fields it is stored in and compared with.
float WeaponBehavior::GameTime() const { return static_cast<float>(Object().GetWorld().GetTime().time); }

// nextFireTime is handed to PlayScheduled, so the beat has to be kept on the audio clock. Without
// an audio service real time takes its place, and the weapon still fires at its rate.
double WeaponBehavior::AudioTime() const {
    engine::World& world = Object().GetWorld();
    if (auto* audio = world.GetService<engine::AudioService>()) return audio->DspTime();
    return world.GetTime().real_time;
}

}  // namespace kestro

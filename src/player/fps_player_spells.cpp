// Slow motion, the "Pause" stop, the spells and the auto-aim drag of the player.
#include <algorithm>
#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "enemies/character_damage.h"
#include "game_flow/base_scene_gameplay.h"
#include "game_flow/game_manager.h"
#include "player/fps_player.h"
#include "player/fps_rigid_body_walker.h"
#include "player/inventory/inventory_manager.h"
#include "player/inventory/pickup_system.h"
#include "player/inventory/weapon_view.h"
#include "player/weapons/player_weapons.h"
#include "player/weapons/weapon_behavior.h"

namespace kestro {
namespace {

// Indexes for SelectWeapon: FireAuto draws this one, AutoFireArrow the next.
constexpr int kPistol = 3;
constexpr int kBow = 2;
constexpr float kSlowMotionRate = 3.0f;  // time scale per second of (scaled) frame time
// Closer to 1 than this, BulletTime sets the scale to exactly 1: 0.96 jumps there, 0.94 still
// takes a step.
constexpr float kSnapToNormal = 0.05f;

engine::Time& Clock() { return engine::GameTime(); }
float Now() { return static_cast<float>(Clock().time); }

void SetMoveSpeedMult(const engine::Ref<FPSRigidBodyWalker>& walker, float mult) {
    if (FPSRigidBodyWalker* w = walker.Get()) w->moveSpeedMult = mult;
}

void FollowTimeScale(const engine::Ref<engine::AudioSource>& source, float scale) {
    if (engine::AudioSource* s = source.Get()) s->settings.pitch = scale;
}

// Yaw from one direction to another: the angle between them, signed by the turn about up.
float SignedYaw(const engine::Vector3& from, const engine::Vector3& to) {
    if (glm::length(from) * glm::length(to) < 1e-15f) return 0.0f;
    const float angle = engine::Angle(from, to);
    // The sign is that of the y part of the cross product: from (0, 0, 1) to (1, 0, 0) gives 1, a
    // positive turn, and to (-1, 0, 0) gives -1, a negative one.
    return from.z * to.x - from.x * to.z >= 0.0f ? angle : -angle;
}

}  // namespace

WeaponBehavior* FPSPlayer::WeaponInHand() const {
    const PlayerWeapons* weapons = PlayerWeaponsComponent.Get();
    return weapons != nullptr ? weapons->CurrentWeaponBehaviorComponent.Get() : nullptr;
}

void FPSPlayer::SelectWeapon(int index) const {
    if (PlayerWeapons* weapons = PlayerWeaponsComponent.Get()) weapons->SelectWeapon(index);
}

// Each flag is a one-shot request, cleared before its routine starts, so one request gives one
// run. The three tests are independent: spells asked for in the same frame start together.
void FPSPlayer::CastSpells() {
    GameManager* hub = GameManager::instance();
    if (autoFire) {
        autoFire = false;
        if (hub != nullptr) hub->AutoFireSpell(false);
        StartRoutine(FireAuto());
    }
    if (spellSlowMotion) {
        spellSlowMotion = false;
        if (hub != nullptr) hub->MeleeSpell(false);
        StartRoutine(SlowMotionSpell());
    }
    if (explosionArrow) {
        explosionArrow = false;
        StartRoutine(AutoFireArrow());
    }
}

// Toggles on the press. The running scale is kept in pauseTime, so a stop made during slow motion
// at 0.4 goes back to 0.4 and not to full speed.
void FPSPlayer::Pause() {
    const InputControl* input = InputComponent.Get();
    if (input == nullptr || !input->pausePress) return;
    engine::Time& clock = Clock();
    if (clock.time_scale > 0.0f) {
        pauseTime = clock.time_scale;
        paused = true;
        clock.time_scale = 0.0f;
    } else {
        clock.time_scale = pauseTime;
        paused = false;
    }
}

// Does the whole ease into and out of slow motion. The routines below just set bulletTimeActive
// and leave the time scale to this method.
void FPSPlayer::BulletTime() {
    if (!allowBulletTime) return;
    const InputControl* input = InputComponent.Get();
    if (input != nullptr && input->SlowMotionFXButton) {
        bulletTimeActive = !bulletTimeActive;
        // A sloMoMoveSpeed below 1 cannot slow the player further: 0.5 gives 1, 1.5 gives 1.5.
        SetMoveSpeedMult(FPSWalkerComponent, bulletTimeActive ? std::max(sloMoMoveSpeed, 1.0f) : 1.0f);
    }
    engine::Time& clock = Clock();
    FollowTimeScale(otherfx, clock.time_scale);
    FollowTimeScale(hitmarkfx, clock.time_scale);
    // A stopped clock is left alone; going on would write a fixed step of 0.
    if (clock.time_scale <= 0.0f || restarting) return;

    // The physics step shrinks with the scale, which keeps the number of steps per real second:
    // 0.02 at scale 0.5 becomes 0.01.
    clock.fixed_delta_time = initialFixedTime * clock.time_scale;
    const float step = kSlowMotionRate * clock.delta_time;
    if (bulletTimeActive) {
        if (!bullettimefxstate) {
            bullettimefxstate = true;
            if (enterBulletTimeFx) Play(enterBulletTimeFx);
        }
        clock.time_scale = engine::MoveTowards(clock.time_scale, bulletTimeSpeed, step);
        return;
    }
    // Only a slow motion that was entered is left: no exit sound at a level's start.
    if (bullettimefxstate) {
        bullettimefxstate = false;
        if (exitBulletTimeFx) Play(exitBulletTimeFx);
        // Needed here as well as at the button: a routine can end a slow motion that the button
        // began, and the routines do not touch the multiplier.
        SetMoveSpeedMult(FPSWalkerComponent, 1.0f);
    }
    clock.time_scale =
        std::abs(clock.time_scale - 1.0f) > kSnapToNormal ? engine::MoveTowards(clock.time_scale, 1.0f, step) : 1.0f;
}

// A call during slow motion is dropped; it does not lengthen the one that runs.
void FPSPlayer::ActivateBulletTime(float duration) {
    if (bulletTimeActive) return;
    StartRoutine(ActivateBulletTimeCr(duration));
}

engine::Routine FPSPlayer::ActivateBulletTimeCr(float duration) {
    bulletTimeActive = true;
    const float start = Now();
    while (Now() <= start + duration) co_await engine::Seconds(0.1f);
    bulletTimeActive = false;
}

engine::Routine FPSPlayer::SlowMotionSpell() {
    bulletTimeActive = true;
    co_await engine::Seconds(slowMotionTime);
    bulletTimeActive = false;
}

// Scans for zombies for a second, then shoots at them one by one. The loop does not turn the view
// itself: it sets autoAimEnabled and _currentZombie, and AutoAimStep starts the drag that follows
// them.
engine::Routine FPSPlayer::FireAuto() {
    nearZombieList.clear();
    _currentZombie = 0;
    if (engine::SceneObject* scanner = zombieScanner.Get()) scanner->SetActive(true);
    GameManager* hub = GameManager::instance();
    const int weapon_before = hub != nullptr ? hub->last_weapon_held : 0;
    SelectWeapon(kPistol);
    // Each setting goes back on the weapon it was changed on.
    const engine::Ref<WeaponBehavior> readied = WeaponInHand();
    const float ready_time_before = readied ? readied->readyTimeAmt : 0.0f;
    if (readied) readied->readyTimeAmt = 0.3f;
    co_await engine::Seconds(1.0f);

    // Asked for again, because the weapon in hand may not be the one of a second ago.
    const engine::Ref<WeaponBehavior> shooter = WeaponInHand();
    const float damage_before = shooter ? shooter->damage : 0.0f;
    if (shooter) shooter->damage = 500.0f;
    if (engine::SceneObject* scanner = zombieScanner.Get()) scanner->SetActive(false);
    if (nearZombieList.empty()) {
        engine::Log::Info("Enemy is not here");
    } else {
        // n zombies take n + 1 shots: two at the first, one at each of the others.
        autoAimEnabled = true;
        co_await engine::Seconds(0.1f);
        for (size_t i = 0; i < nearZombieList.size() + 1; ++i) {
            if (i > 0) {
                autoAimEnabled = true;
                co_await engine::Seconds(0.1f);
            }
            if (WeaponBehavior* weapon = WeaponInHand()) weapon->Fire();
            alreadyFoundNearestZombie = -1;
            // Keeps AutoAimStep from starting another drag; one that is running goes on to its
            // end.
            autoAimEnabled = false;
            // Set after the shot, so the index trails the shot count. With three zombies the shots
            // go to 0, 0, 1 and 2.
            _currentZombie = static_cast<int>(i);
            co_await engine::Seconds(0.1f);
        }
    }
    SelectWeapon(weapon_before);
    if (shooter) shooter->damage = damage_before;
    if (readied) readied->readyTimeAmt = ready_time_before;
}

engine::Routine FPSPlayer::AutoFireArrow() {
    GameManager* hub = GameManager::instance();
    const int weapon_before = hub != nullptr ? hub->last_weapon_held : 0;
    SelectWeapon(kBow);
    co_await engine::Seconds(0.2f);
    // Read after the wait and kept, so both pairs of values below go to the same weapon.
    const engine::Ref<WeaponBehavior> bow = WeaponInHand();
    if (bow) {
        bow->projectilePoolIndex = 16;
        bow->projectileForce = 8.0f;
    }
    if (InputControl* input = InputComponent.Get()) input->autoFireBow = true;
    co_await engine::Seconds(1.0f);
    if (InputControl* input = InputComponent.Get()) input->autoFireBow = false;
    co_await engine::Seconds(1.0f);
    if (bow) {
        bow->projectilePoolIndex = 17;
        bow->projectileForce = 17.0f;
    }
    SelectWeapon(weapon_before);
}

// The result is an offset, not a unit vector: an eye at (0, 1.6, 0) and a centre at (0, 1.2, 10)
// give (0, -0.2, 10). Without autoAimCenter the zombie's own position is the centre.
engine::Vector3 FPSPlayer::CalculateLookVetorTo(const CharacterDamage* nearest_zombie) const {
    const SmoothMouseLook* look = MouseLookComponent.Get();
    const engine::Transform* eye = look != nullptr ? look->myTransform.Get() : nullptr;
    if (eye == nullptr) eye = &GetTransform();
    if (nearest_zombie == nullptr) return eye->Forward();
    const engine::Transform* center = nearest_zombie->autoAimCenter.Get();
    if (center == nullptr) center = &nearest_zombie->GetTransform();
    return center->Position() + engine::Vector3(0.0f, 0.2f, 0.0f) - eye->Position();
}

// False means there is no level to aim in. An empty entry or an index outside the list still
// returns true with the last direction, so a drag keeps its aim when its target goes away.
bool FPSPlayer::AutoAim(engine::Vector3& lookVector) {
    lookVector = lastLookVec;
    const GameManager* hub = GameManager::instance();
    if (hub == nullptr || !hub->current_scene_gameplay) return false;
    // The zombies the scanner found; the level driver's list only has to be there.
    if (_currentZombie >= 0 && _currentZombie < static_cast<int>(nearZombieList.size()))
        if (const CharacterDamage* zombie = nearZombieList[static_cast<size_t>(_currentZombie)].Get())
            lookVector = CalculateLookVetorTo(zombie);
    lastLookVec = lookVector;
    return true;
}

// One drag at a time, run to its end, which clears the flag: a drag restarted every
// frame would never give the look back.
void FPSPlayer::AutoAimStep() {
    if (!autoAimEnabled || auto_aim_drag_.IsRunning()) return;
    engine::Vector3 look;
    // This call just tells whether aiming is possible; the routine works out its own vector.
    if (AutoAim(look)) auto_aim_drag_ = StartRoutine(ToggleAutoAim());
}

engine::Routine FPSPlayer::ToggleAutoAim() {
    const engine::Ref<SmoothMouseLook> look = MouseLookComponent;
    autoAimTimer = 0.0f;
    engine::Vector3 look_vector;
    AutoAim(look_vector);
    if (!look || !look->myTransform) {
        // If the flag stayed up, AutoAimStep would start this routine again and again.
        autoAimEnabled = false;
        co_return;
    }
    // The look component is off while the drag turns its transform; its yaw at the start is kept
    // for the end.
    look->SetEnabled(false);
    look->smoothSpeed = 0.0f;
    initialRotX = look->rotationX;
    initialMouselookForward = look->myTransform->Forward();
    while (autoAimTimer < autoAimDragDuration) {
        autoAimTimer += Clock().delta_time;
        // Without a level to aim in, the drag ends here (it would spin at a stopped clock).
        if (!look || !AutoAim(look_vector)) break;
        look->rotationY = -10.0f;
        engine::Transform& pivot = *look->myTransform;
        // Each frame covers a share of the turn that is left: a 0.02 s frame at drag speed 10
        // gives 0.2, so the view closes in fast and then slows.
        pivot.SetRotation(engine::Slerp(pivot.Rotation(), engine::LookRotation(look_vector),
                                        Clock().delta_time * autoAimDragSpeed));
        co_await engine::NextFrame();
    }
    // Added to initialRotX below, so the look component goes on from the turned view instead of
    // swinging back to its old yaw.
    lastRotX = SignedYaw(initialMouselookForward, look_vector);
    autoAimEnabled = false;
    if (!look) co_return;
    look->rotationX = initialRotX + lastRotX;
    look->SetEnabled(true);
}

void FPSPlayer::Put_theGun_down_and_getSomeRest() {
    GameManager* hub = GameManager::instance();
    if (hub == nullptr) return;
    // Written before the early returns, so that an older slot is not left behind when no equipped
    // weapon is found.
    hub->comfort_zone_weapon = -1;
    const InventoryManager* inventory = hub->inventoryManager.Get();
    const PickupSystem* pickups = inventory != nullptr ? inventory->pickupSystem.Get() : nullptr;
    if (pickups == nullptr) return;
    for (size_t i = 0; i < pickups->weapon_views.size(); ++i) {
        const WeaponView* view = pickups->weapon_views[i].Get();
        if (view == nullptr || !view->is_equipped) continue;
        // Stored one higher than the list index: the view at index 2 gives 3. The first equipped
        // view wins.
        hub->comfort_zone_weapon = static_cast<int>(i) + 1;
        SelectWeapon(0);
        return;
    }
}

}  // namespace kestro

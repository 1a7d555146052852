#pragma once
// One weapon in the player's hands: its settings and ammunition, the fire gate
// with its timing on the audio clock, the shot, the hit and the reload.
#include "engine/audio/audio_clip_asset.h"
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/describer_fwd.h"
#include "engine/core/math.h"
#include "engine/core/scene_object.h"
#include "engine/physics/physics.h"
#include "player/weapons/upgrad_weapon_data.h"

namespace engine {
class Image;
}

namespace kestro {

class FPSPlayer;
class PlayerWeapons;
class WeaponViewModel;

class WeaponBehavior : public engine::Component {
    KESTRO_COMPONENT(WeaponBehavior, engine::Component)

public:
    // ---- what the rest of the game reads ----
    bool haveWeapon = false;
    bool addsToTotalWeaps = true;
    bool dropWillDupe = false;
    int weaponNumber = 0;
    int ammo = 0;
    int bulletsLeft = 0;
    int bulletsPerClip = 8;
    int bulletsToReload = 8;
    int maxAmmo = 999;
    bool upgradable = false;
    engine::Ref<engine::SceneObject> objectModel;
    float firePowerLevel = 0.0f;
    float bulletPerClipLevel = 0.0f;
    float fireRateLevel = 0.0f;
    float reloadSpeedLevel = 0.0f;
    UpgradWeaponData upgradeWeaponData;
    float fireRate = 0.3f;
    float shootStartTime = -16.0f;
    bool canZoom = true;
    bool zoomIsBlock = false;
    bool hitCancelsBlock = false;
    bool onlyBlockMelee = false;
    float blockDefenseAmt = 0.5f;
    float blockCoverage = 0.5f;
    engine::AssetRef<engine::AudioClipAsset> blockSound;
    float meleeSwingDelay = 0.0f;
    bool meleeActive = false;
    bool unarmed = false;
    bool showAimingCrosshair = true;
    bool showZoomedCrosshair = false;
    engine::Vector3 weaponLookDirection{0.0f, 0.0f, 1.0f};
    bool lastReload = false;
    float reloadLastTime = 0.0f;
    float reloadLastStartTime = -16.0f;
    bool shooting = false;
    bool spawnShell = false;
    bool fireOnRelease = false;  // the bow: drawn while fire is held, shot on the release
    float maxHoldTime = 1.0f;
    float fireHoldTimer = 0.0f;
    float fireHoldMult = 0.0f;
    bool hasIndicatorFireHoleTimer = false;
    engine::Ref<engine::Image> indicatorFireHoleTimer;
    engine::Ref<engine::SceneObject> projectile;
    float projectileForce = 20.0f;
    int projectilePoolIndex = -1;  // the bow's arrow in the projectile pool; below 0 for none
    float fireDamageAddArrow = 0.0f;

    // ---- the shot ----
    float damage = 10.0f;
    float offhandMeleeDamage = 10.0f;
    float force = 200.0f;
    float range = 100.0f;
    int projectileCount = 1;
    float shotSpread = 0.0f;  // degrees off the look direction per pellet
    int rayMask = engine::kDefaultRaycastLayers;
    float tracerDist = 2.0f;      // metres ahead of the shot's start where its tracer shows
    float tracerDistSwim = 1.0f;  // under water: metres behind it, for the bubbles

    // ---- the fire gate ----
    bool doReload = true;  // the weapon has a magazine
    bool semiAuto = false;
    bool semiState = false;  // fired since the trigger was last released
    bool fireableUnderwater = false;
    bool lowerGunForSwim = true;
    bool cantFireState = false;
    bool waterFireState = false;
    bool doReleaseFire = false;
    bool canShoot = true;
    bool reloading = false;
    float recoveryTime = -16.0f;
    float recoveryTimeAmt = 0.0f;
    float startTime = -16.0f;
    float readyTimeAmt = 0.0f;
    float reloadTime = 1.0f;
    float reloadStartTime = -16.0f;
    float reloadEndTime = -16.0f;
    int bulletsReloaded = 0;
    double lastFireTime = -16.0;  // on the audio clock, which needs double precision
    double nextFireTime = 0.0;
    float firingPauseMinimumTime = 0.5f;
    float schedulingTime = 0.04f;
    int bulletsJustFired = 0;
    int hitCount = 0;
    int silentShots = 0;
    int initialSilentShots = 0;

    // ---- sounds ----
    float fireVol = 1.0f;
    float firePitch = 1.0f;
    engine::AssetRef<engine::AudioClipAsset> fireSnd;
    engine::AssetRef<engine::AudioClipAsset> meleeSnd;
    engine::AssetRef<engine::AudioClipAsset> noammoSnd;
    engine::AssetRef<engine::AudioClipAsset> reloadSnd;
    engine::Ref<engine::AudioSource> firefx;
    engine::Ref<engine::AudioSource> firefx2;
    engine::Ref<engine::AudioSource> otherfx;

    engine::Ref<PlayerWeapons> PlayerWeaponsComponent;
    engine::Ref<WeaponViewModel> viewModel;  // its own, taken at creation when not set

    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;

    void Fire();
    void LoadWeaponAmmo();
    // Starts the reload when the magazine is not full and there is reserve.
    void Reload();
    void HitObject(const engine::RaycastHit& hit, const engine::Vector3& directionArg, bool isSecondCast);
    bool IsMelee() const { return meleeActive; }

private:
    enum class Gate { Shot, NoShot, Stop };

    Gate FireGate(double audio_time);
    void TakeShot();
    engine::Routine FireOneShot();
    engine::Routine ReloadSequence();
    void CastPellet(const engine::Vector3& origin, const engine::Vector3& direction);
    void LaunchProjectile(const engine::Vector3& origin, const engine::Vector3& direction);
    void ReadFireInput();
    void RaiseWeaponEvent() const;
    bool ShowsShot() const;
    const FPSPlayer* Player() const;
    bool UnderWater() const;
    bool ThirdPerson() const;
    void ClickEmpty();
    const engine::Transform& Eye() const;
    float GameTime() const;
    double AudioTime() const;

    engine::RoutineHandle shot_routine_;
    engine::RoutineHandle reload_routine_;
    bool use_second_fire_source_ = false;
    bool bad_pool_index_reported_ = false;
    bool bad_clip_reported_ = false;
    bool fire_held_ = false;
};

}  // namespace kestro

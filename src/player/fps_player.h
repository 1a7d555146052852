#pragma once
// The first-person player: vitals (health, hunger, thirst), scrap, the player's
// other components, and the roads of damage, healing and death.
#include <vector>

#include "engine/audio/audio_clip_asset.h"
#include "engine/core/component.h"
#include "engine/core/describer_fwd.h"
#include "engine/core/math.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/scene/template.h"
#include "enemies/npc_registry.h"
#include "player/input_control.h"
#include "player/smooth_mouse_look.h"

namespace engine {
class AudioSource;
class Image;
class Text;
class Transform;
}

namespace kestro {

class AI;
class CameraControl;
class CharacterDamage;
class Ironsights;
class PlayerWeapons;
class FPSRigidBodyWalker;
class NumberText;
class WeaponBehavior;

// The pain sound a hit gets.
enum class PainKind { Big, Vomit, Little };
PainKind PainFor(float damage, bool isMeleeAttack, float hitPoints);
// How far a hit turns the view toward its kick, 0..0.15.
float ViewKickFactor(float damage, bool blocked, bool zoomedWithoutBlock, float painScreenKickAmt);

// What the reticle's strength depends on.
struct ReticleModes {
    bool crosshairEnabled = true;
    bool crosshairVisibleState = true;
    bool showAimingCrosshair = true;
    bool deadzoneZooming = false;
    bool deadzoneLooking = false;
    bool thirdPerson = false;
    bool zoomed = false;
    bool swayLeadingMode = false;
};
float ReticleAlpha(const ReticleModes& modes);

class FPSPlayer : public engine::Component {
    KESTRO_COMPONENT(FPSPlayer, engine::Component)

public:
    using Clip = engine::AssetRef<engine::AudioClipAsset>;

    // Vitals.
    float hitPoints = 100.0f;
    int scrapsAmount = 0;
    float maximumHitPoints = 100.0f;
    bool showHealth = true;
    bool showHpUnderZero = true;
    bool invulnerable = false;
    bool regenerateHealth = false;
    float maxRegenHealth = 100.0f;
    float healthRegenDelay = 7.0f;
    float healthRegenRate = 25.0f;
    float timeLastDamaged = 0.0f;
    bool usePlayerHunger = false;
    float maxHungerPoints = 100.0f;
    float hungerInterval = 7.0f;
    float hungerPoints = 0.0f;
    float lastHungerTime = 0.0f;
    float lastStarveTime = 0.0f;
    float starveInterval = 3.0f;
    float starveDmgAmt = -5.0f;
    bool usePlayerThirst = false;
    float maxThirstPoints = 100.0f;
    float thirstInterval = 7.0f;
    float thirstPoints = 0.0f;
    float lastThirstTime = 0.0f;
    float gotHitTimer = -1.0f;

    // The player's other components, found at start.
    engine::Ref<InputControl> InputComponent;
    engine::Ref<FPSRigidBodyWalker> FPSWalkerComponent;
    engine::Ref<PlayerWeapons> PlayerWeaponsComponent;
    engine::Ref<Ironsights> IronsightsComponent;  // on the weapon root
    engine::Ref<SmoothMouseLook> MouseLookComponent;
    engine::Ref<CameraControl> CameraControlComponent;
    engine::Ref<NPCRegistry> NPCRegistryComponent;
    engine::Ref<WeaponBehavior> WeaponBehaviorComponent;  // the weapon in hand
    engine::Ref<engine::Transform> mainCamTransform;
    bool removePrefabRoot = true;  // the rig's root is taken apart at start

    // Sounds: the first two sources on the player object.
    engine::Ref<engine::AudioSource> otherfx;
    engine::Ref<engine::AudioSource> hitmarkfx;
    std::vector<Clip> painLittle;
    std::vector<Clip> painBig;
    Clip paintVomiti;
    Clip painDrown;
    Clip die;
    Clip dieDrown;
    Clip catchBreath;
    Clip catchBreath_injured;
    engine::Ref<engine::SceneObject> blockParticles;
    float blockParticlesPos = 0.0f;

    // HUD read-outs: templates, and the instances made at start.
    engine::AssetRef<engine::Template> healthGuiObj;
    engine::AssetRef<engine::Template> hungerGuiObj;
    engine::AssetRef<engine::Template> thirstGuiObj;
    engine::AssetRef<engine::Template> helpGuiObj;
    engine::AssetRef<engine::Template> CrosshairGuiObj;
    engine::AssetRef<engine::Template> hitmarkerGuiObj;
    engine::AssetRef<engine::Template> levelLoadFadeObj;  // the full-screen fade, made at start, death and restart
    engine::Ref<engine::SceneObject> healthGuiObjInstance;
    engine::Ref<engine::SceneObject> hungerGuiObjInstance;
    engine::Ref<engine::SceneObject> thirstGuiObjInstance;
    engine::Ref<engine::SceneObject> helpGuiObjInstance;
    engine::Ref<engine::SceneObject> CrosshairGuiObjInstance;
    engine::Ref<engine::SceneObject> hitmarkerGuiObjInstance;
    bool showHelpText = false;
    bool crosshairEnabled = true;
    bool crosshairVisibleState = true;
    engine::Color reticleColor{1.0f};
    engine::Color pickupReticleColor{1.0f};
    engine::Color hitmarkerColor{1.0f};

    // Damage.
    float painScreenKickAmt = 0.016f;
    float blockAngle = 0.0f;  // dot of the attacker's direction with the view, of the last hit
    bool blockState = false;
    bool zoomed = false;
    bool restarting = false;

    // ---- slow motion, spells and auto-aim ----
    bool allowBulletTime = true;
    float bulletTimeSpeed = 0.35f;
    float sloMoMoveSpeed = 2.0f;  // speed factor while "Bullet Time" is on (at least 1)
    bool bulletTimeActive = false;  // slow motion is wanted; the time scale follows it
    bool bullettimefxstate = false;  // the enter sound has played
    float initialFixedTime = 0.02f;  // the physics step at time scale 1
    Clip enterBulletTimeFx;
    Clip exitBulletTimeFx;
    bool paused = false;
    float pauseTime = 1.0f;  // the time scale "Pause" gives back
    // Spell casts the input asks for, taken in the next frame.
    bool autoFire = false;
    bool spellSlowMotion = false;
    bool explosionArrow = false;
    float slowMotionTime = 0.0f;
    engine::Ref<engine::SceneObject> zombieScanner;
    std::vector<engine::Ref<CharacterDamage>> nearZombieList;
    int _currentZombie = 0;
    bool autoAimEnabled = false;
    float autoAimDragDuration = 3.0f;
    float autoAimDragSpeed = 10.0f;
    float autoAimTimer = 0.0f;
    int alreadyFoundNearestZombie = -1;
    engine::Vector3 lastLookVec{0.0f, 0.0f, 1.0f};
    float initialRotX = 0.0f;
    float lastRotX = 0.0f;
    engine::Vector3 initialMouselookForward{0.0f, 0.0f, 1.0f};

    // ---- the use ray ----
    float reachDistance = 2.1f;
    int rayMask = engine::kDefaultRaycastLayers;
    engine::RaycastHit hit;   // the short ray's last hit
    engine::RaycastHit hit2;  // the long ray's, for sending allies
    engine::Ref<engine::Collider> objToPickup;
    float usePressTime = 0.0f;
    float useReleaseTime = -8.0f;
    bool useState = false;
    bool pickUpBtnState = true;
    float moveCommandedTime = -8.0f;  // the last time "Use" sent the following allies to a spot
    bool canBackstab = false;
    engine::Ref<AI> AIComponent;  // the NPC last looked at
    bool crosshairTextureState = false;

    // ---- zoom ----
    float zoomStart = -2.0f;
    float zoomEnd = 0.0f;
    bool zoomStartState = false;
    bool zoomEndState = false;
    float zoomDelay = 0.4f;
    bool zoomBtnState = true;
    float zoomStopTime = 0.0f;

    // ---- the hit marker ----
    float hitTime = -10.0f;
    bool hitMarkerState = false;
    engine::Ref<engine::SceneObject> hitMarkerText;
    engine::AssetRef<engine::AudioClipAsset> hitMarker;

    void OnStart() override;
    void OnFrame() override;

    void ApplyDamage(float damage, engine::Transform* attacker, bool isMeleeAttack, bool isVomitAttack);
    void HealPlayer(float healAmt, bool isHungryThirsty);
    void UpdateHunger(float hungerAmt);
    void UpdateThirst(float thirstAmt);
    void RelativePositionDetector(engine::Transform* attacker);
    void Die();
    // Redraws the read-outs and the ring after the vitals were set from outside (a restore).
    void ShowVitals();
    // Stops the player for a reload of the level.
    void RestartMap();

    // Slow motion for that long, unless it is already on.
    void ActivateBulletTime(float duration);
    // Holsters the equipped weapon, remembered for leaving the comfort zone.
    void Put_theGun_down_and_getSomeRest();
    bool AutoAim(engine::Vector3& lookVector);
    engine::Vector3 CalculateLookVetorTo(const CharacterDamage* nearest_zombie) const;
    void ResetAutoAim() {}
    engine::Routine ToggleAutoAim();
    engine::Routine FireAuto();
    engine::Routine SlowMotionSpell();
    engine::Routine AutoFireArrow();

    // Starts the hit marker; every weapon and arrow hit on a target calls it.
    void UpdateHitTime();
    // true: the normal reticle, use button hidden; false: the usable reticle with the use button.
    void UpdateReticle(bool reticleType);

private:
    void FindComponents();
    void TakeSoundSources();
    void MakeReadOuts();
    void Vitals();
    bool Blocks(const engine::Transform* attacker, bool isMeleeAttack);
    void ShowBlock();
    void PlayPain(float damage, bool blocked, bool isMeleeAttack);
    void KickView(float damage, bool blocked);
    void StopWalking();
    void FadeScreen(float fadeLength, bool fadeIn);
    void WriteHealth();
    void ShowHealthOnRing() const;
    void Play(const Clip& clip);
    engine::Ref<engine::SceneObject> MakeReadOut(const engine::AssetRef<engine::Template>& from);

    void CastSpells();
    void Pause();
    void BulletTime();
    void AutoAimStep();
    engine::Routine ActivateBulletTimeCr(float duration);
    WeaponBehavior* WeaponInHand() const;
    void SelectWeapon(int index) const;

    void UpdateZoom();
    void UpdateCrosshair();
    void FindReadOutParts();
    void ReleaseZoom(float now);
    void UpdateHitMarker();
    bool HoldsMeleeWeapon() const;
    struct UseRay {
        engine::Vector3 origin, direction, farDirection;
    };
    void UpdateUse();
    UseRay UseRayFromView() const;
    void SendFollowers(const UseRay& ray, bool useWentDown, float now);
    bool UseRayOff(float now) const;
    bool HoldsSwingingWeapon() const;
    void UseObject(engine::SceneObject& target);

    engine::RoutineHandle auto_aim_drag_;
    engine::Ref<engine::Image> reticle_image_;
    engine::Ref<engine::Text> hitmark_text_;
    bool dead_ = false;  // the death road has run
    bool zoom_stop_recorded_ = false;
};

}  // namespace kestro

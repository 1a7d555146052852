#pragma once
// Every NPC's strike: a bite, a claw, a gun, a vomit spray or a screamer's call
// are one hitscan attack in bursts, aimed at where the brain last saw its
// target, dealing damage by the layer of what it hits.
#include <vector>

#include "engine/audio/audio_clip_asset.h"
#include "engine/core/component.h"
#include "engine/core/describer_fwd.h"
#include "engine/core/math.h"
#include "engine/core/scene_object.h"
#include "engine/physics/physics.h"

namespace engine {
class AudioSource;
class EarthquakeShake;
class MeshRenderer;
class ParticleSystemComponent;
}  // namespace engine

namespace kestro {

class AI;
class FPSRigidBodyWalker;
class WeaponEffects;

class NPCAttack : public engine::Component {
    KESTRO_COMPONENT(NPCAttack, engine::Component)

public:
    engine::Ref<AI> AIComponent;
    engine::Ref<WeaponEffects> WeaponEffectsComponent;
    engine::Ref<FPSRigidBodyWalker> FPSWalker;
    engine::Ref<engine::SceneObject> playerObj;
    engine::Ref<engine::Transform> myTransform;
    engine::Vector3 targetPos{0.0f};
    float inaccuracy = 0.5f;
    float fireRate = 0.097f;
    int burstShots = 0;
    int randomShots = 0;
    float force = 20.0f;
    float damage = 10.0f;
    bool isMeleeAttack = false;
    bool isVomiting = false;
    bool isScreamer = false;
    float damageAmt = 0.0f;
    bool doneShooting = true;
    int shotsFired = 0;
    bool randBurstState = false;
    int randShotsAmt = 0;
    bool shooting = false;
    bool reloading = false;
    bool mFlashState = false;
    engine::Vector3 rayOrigin{0.0f};
    engine::Vector3 targetDir{0.0f};
    std::vector<engine::RaycastHit> hits;
    bool hitObject = false;
    engine::Ref<engine::MeshRenderer> muzzleFlash;
    engine::Ref<engine::Transform> muzzleFlashTransform;
    std::vector<engine::AssetRef<engine::AudioClipAsset>> firesnd;
    float fireFxRandPitch = 0.86f;
    engine::Ref<engine::AudioSource> aSource;
    engine::Ref<engine::ParticleSystemComponent> vomitingParticle;
    float shootStartTime = 0.0f;
    engine::Ref<engine::EarthquakeShake> earthQuake;
    float speedOfVib = 20.0f;
    float XOfVib = 0.001f;
    float YOfVib = 0.001f;

    void OnEnable() override;
    void OnFrame() override;
    void OnLateFrame() override;

    void Fire();
    void FireOneShot();

private:
    engine::Routine CameraShaker();
    engine::Vector3 AimPoint() const;
    void Damage(const engine::RaycastHit& hit);
    void PlayAttack();
    float Now() const;

    engine::RoutineHandle shake_;
    float notedSpeed_ = 0.0f;
    float notedX_ = 0.0f;
    float notedY_ = 0.0f;
    bool namedMask_ = false;  // a mask that reaches no target was logged
};

}  // namespace kestro

#pragma once
// A ranged enemy's vomit stream: a particle system whose particles hurt the
// player when they reach his capsule, at most once per rateOfDamagePerSec.
#include "engine/core/component.h"
#include "engine/core/describer_fwd.h"
#include "engine/physics/collider.h"

namespace engine {
class CharacterController;
class ParticleSystemComponent;
}  // namespace engine

namespace kestro {

class FPSPlayer;

class RangeEnemyBullet : public engine::Component {
    KESTRO_COMPONENT(RangeEnemyBullet, engine::Component)

public:
    engine::Ref<engine::ParticleSystemComponent> particleSystem;
    engine::Ref<FPSPlayer> FPSPlayerComponent;
    engine::Ref<engine::CharacterController> _capsuleColliderPlayer;
    float damageAmt = 20.0f;
    float rateOfDamagePerSec = 3.0f;
    bool hasAutoFire = false;
    float fireRate = 3.0f;

    void OnStart() override;

    // A particle of the stream met a collider.
    void OnParticleCollision(const engine::Ref<engine::Collider>& other);
    bool Armed() const { return armed_; }

private:
    engine::Routine AutoFire();
    engine::Routine AddColliderHit();

    bool armed_ = false;  // the player's capsule is among what the particles hurt
};

}  // namespace kestro

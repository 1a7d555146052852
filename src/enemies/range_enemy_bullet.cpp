/*
 * Turns particle hits on the player's capsule into damage, with a pause between hits. OnStart
 * finds the player and the particle system, and arms the component only if the capsule was found.
 * A hit disarms it and starts a timer that arms it again, so armed_ is the state that the
 * collision handler and the timer share.
 */
#include "enemies/range_enemy_bullet.h"

#include "engine/core/describer.h"
#include "engine/core/log.h"
#include "engine/physics/character_controller.h"
#include "engine/render/particles/particle_system_component.h"
#include "player/fps_player.h"
#include "player/fps_rigid_body_walker.h"
#include "player/player_lookup.h"

namespace kestro {

KESTRO_REGISTER(RangeEnemyBullet)

void RangeEnemyBullet::Describe(engine::Describer<RangeEnemyBullet>& d) {
    d.Field("particleSystem", &RangeEnemyBullet::particleSystem)
        .Field("FPSPlayerComponent", &RangeEnemyBullet::FPSPlayerComponent)
        .Field("_capsuleColliderPlayer", &RangeEnemyBullet::_capsuleColliderPlayer)
        .Field("damageAmt", &RangeEnemyBullet::damageAmt)
        .Field("rateOfDamagePerSec", &RangeEnemyBullet::rateOfDamagePerSec)
        .Field("hasAutoFire", &RangeEnemyBullet::hasAutoFire)
        .Field("fireRate", &RangeEnemyBullet::fireRate)
        .ReadOnly("armed", &RangeEnemyBullet::Armed)
        .Method("OnParticleCollision", &RangeEnemyBullet::OnParticleCollision);
}

void RangeEnemyBullet::OnStart() {
    // The player through the main camera: the hub may not hold him yet when the level starts.
    if (engine::Ref<engine::SceneObject> player = PlayerFromMainCamera()) {
        FPSPlayerComponent = player->GetComponent<FPSPlayer>();
        _capsuleColliderPlayer = player->GetComponent<engine::CharacterController>();
    }
    particleSystem = GetComponent<engine::ParticleSystemComponent>();
    if (!particleSystem) {
        engine::Log::Error("Particle System component not found!");
        return;
    }
    // Without a capsule it stays disarmed, and the stream can still play on its timer without
    // hurting him.
    armed_ = static_cast<bool>(_capsuleColliderPlayer);
    if (hasAutoFire) StartRoutine(AutoFire());
}

void RangeEnemyBullet::OnParticleCollision(const engine::Ref<engine::Collider>& other) {
    // Many particles can land in one burst; with 3 s between hits, those at 0.1 s and 2.9 s after
    // the first do nothing.
    if (!armed_ || !other || other != _capsuleColliderPlayer) return;
    if (FPSPlayer* player = FPSPlayerComponent.Get()) player->ApplyDamage(damageAmt, &GetTransform(), false, true);
    armed_ = false;
    StartRoutine(AddColliderHit());
}

engine::Routine RangeEnemyBullet::AutoFire() {
    while (true) {
        // The wait comes first, so a fireRate of 3 plays the stream at about 3 s, 6 s and so on,
        // not at once.
        co_await engine::Seconds(fireRate);
        if (engine::ParticleSystemComponent* stream = particleSystem.Get()) stream->Play();
    }
}

engine::Routine RangeEnemyBullet::AddColliderHit() {
    co_await engine::Seconds(rateOfDamagePerSec);
    // The capsule is checked again because the player may have gone during the wait.
    armed_ = static_cast<bool>(_capsuleColliderPlayer);
}

}  // namespace kestro

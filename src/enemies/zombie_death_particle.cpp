/*
 * Each time the object is enabled, it waits for its particle system to finish, clears it and
 * recycles the object into the pool.
 */
#include "enemies/zombie_death_particle.h"

#include "engine/core/describer.h"
#include "game_flow/game_manager.h"
#include "game_flow/object_pool.h"

namespace kestro {

KESTRO_REGISTER(ZombieDeathParticle)

void ZombieDeathParticle::Describe(engine::Describer<ZombieDeathParticle>& d) {
    d.Field("ps", &ZombieDeathParticle::ps);
}

void ZombieDeathParticle::OnEnable() {
    ps = GetComponent<engine::ParticleSystemComponent>();
    StartRoutine(WaitForEndOfParticle());
}

engine::Routine ZombieDeathParticle::WaitForEndOfParticle() {
    co_await engine::While{[this] { return ps && ps->IsPlaying(); }};
    // Three more seconds pass after playback ends, or from the start if nothing was playing.
    co_await engine::Seconds(3.0f);
    if (ps) {
        ps->Stop(true);
        ps->Clear(true);
    }
    GameManager* hub = GameManager::instance();
    // The name is read only here, so SetPoolName may be called after enabling.
    if (ObjectPool* pool = hub != nullptr ? hub->pool.Get() : nullptr) pool->RecycleItem(&Object(), pool_name_);
}

}  // namespace kestro

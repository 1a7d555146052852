#pragma once
// A pooled death particle: once it has played out it goes back to the pool.
#include <string>

#include "engine/core/component.h"
#include "engine/core/describer_fwd.h"
#include "engine/core/routine.h"
#include "engine/render/particles/particle_system_component.h"

namespace kestro {

class ZombieDeathParticle : public engine::Component {
    KESTRO_COMPONENT(ZombieDeathParticle, engine::Component)

public:
    engine::Ref<engine::ParticleSystemComponent> ps;

    void OnEnable() override;

    // The pool name it was lent under, which it goes back to.
    void SetPoolName(std::string name) { pool_name_ = std::move(name); }
    engine::Routine WaitForEndOfParticle();

private:
    std::string pool_name_ = "zombie_death_particle";
};

}  // namespace kestro

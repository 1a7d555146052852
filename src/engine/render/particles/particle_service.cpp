#include "engine/render/particles/particle_service.h"

#include <memory>

#include "engine/render/live_components.h"
#include "engine/render/particles/particle_system_component.h"

namespace engine {

ParticleService& ParticleService::Of(World& world) {
    if (ParticleService* service = world.GetService<ParticleService>()) return *service;
    return world.AddService(std::make_unique<ParticleService>(world));
}

void ParticleService::OnAnimate() {
    const float dt = world_.GetTime().delta_time;
    for (ParticleSystemComponent* particles : LiveComponents<ParticleSystemComponent>::InWorld(world_))
        World::Guard([&] { particles->Simulate(dt); });
}

}  // namespace engine

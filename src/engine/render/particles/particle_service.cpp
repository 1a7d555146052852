#include "engine/render/particles/particle_service.h"

#include <vector>

#include "engine/render/particles/particle_system_component.h"
#include "engine/render/render_registry.h"

namespace engine {

void ParticleService::OnAnimate() {
    const RenderRegistry* registry = world_.GetService<RenderRegistry>();
    if (registry == nullptr) return;
    const float dt = world_.GetTime().delta_time;
    // By index: a collision message may switch a system off, which takes it out of the list.
    const std::vector<ParticleSystemComponent*>& live = registry->Live<ParticleSystemComponent>();
    for (size_t i = 0; i < live.size(); ++i) {
        ParticleSystemComponent* particles = live[i];
        World::Guard([&] { particles->Simulate(dt); });
    }
}

}  // namespace engine

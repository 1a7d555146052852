#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/render/particles/particle_service.h"
#include "engine/render/particles/particle_system_component.h"
#include "engine/render/render_registry.h"

namespace engine {
namespace {

// 50 looping systems holding 200 live particles each (a rate of 100 for 2 s
// lives), simulated by one headless animation phase of 1/60 s. Target: 0.5 ms.
void BM_ParticlePhase(benchmark::State& state) {
    World world;
    world.AddService(std::make_unique<RenderRegistry>());
    ParticleService& particles = world.AddService(std::make_unique<ParticleService>(world));
    std::vector<ParticleSystemComponent*> systems;
    for (int i = 0; i < state.range(0); ++i) {
        auto& system = world.CreateObject("fire" + std::to_string(i)).AddComponent<ParticleSystemComponent>();
        system.emission_rate = 100.0f;
        system.lifetime = 2.0f;
        system.gravity = {0, -1, 0};
        systems.push_back(&system);
    }
    for (int frame = 0; frame < 150; ++frame) world.Step(1.0f / 60.0f);  // fills up to steady state
    if (systems.front()->ParticleCount() < 190) state.SkipWithError("the systems are not full");
    for (auto _ : state) particles.OnAnimate();
    state.counters["particles"] = static_cast<double>(systems.front()->ParticleCount());
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ParticlePhase)->Arg(50)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace engine

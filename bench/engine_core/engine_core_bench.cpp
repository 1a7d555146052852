// One frame of 10,000 objects, each with a per-frame component, and 10,000
// routines waiting on game seconds. Target: at most 0.5 ms per frame.
#include <benchmark/benchmark.h>

#include "engine/core/describer.h"
#include "engine/core/world.h"

namespace {

class Spinner : public engine::Component {
    KESTRO_COMPONENT(Spinner, engine::Component)

public:
    float angle = 0.0f;
    void OnFrame() override { angle += 90.0f * engine::GameTime().delta_time; }
};
KESTRO_REGISTER(Spinner)
void Spinner::Describe(engine::Describer<Spinner>& d) { d.Field("angle", &Spinner::angle); }

engine::Routine Tick(Spinner& self) {
    for (;;) {
        co_await engine::Seconds(0.5f);
        self.angle = 0.0f;
    }
}

void BM_EngineFrame(benchmark::State& state) {
    engine::World world;
    world.GetTime().fixed_delta_time = 1.0f;
    for (int i = 0; i < 10000; ++i) {
        engine::SceneObject& object = world.CreateObject("spinner");
        Spinner& spinner = object.AddComponent<Spinner>();
        spinner.StartRoutine(Tick(spinner));
    }
    world.Step(1.0f / 60.0f);
    for (auto _ : state) world.Step(1.0f / 60.0f);
    state.counters["objects"] = static_cast<double>(world.ObjectCount());
    state.counters["routines"] = static_cast<double>(world.Routines().Count());
}
BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

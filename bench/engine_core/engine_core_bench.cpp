// The engine frame, the frame where many routines wake together, and destroying
// objects that own routines, each at several sizes so the growth shows.
// Targets: the 10,000-object frame at most 0.5 ms, the 100,000-object frame at
// most 2 ms, the resume frame of 10,000 routines at most 0.5 ms at p99,
// destroying 10,000 objects at most 5 ms and 100,000 at most ten times that.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <vector>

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

engine::Routine Tick(Spinner& self, float seconds) {
    for (;;) {
        co_await engine::Seconds(seconds);
        self.angle = 0.0f;
    }
}

void AddSpinners(engine::World& world, int count, float routine_seconds) {
    for (int i = 0; i < count; ++i) {
        engine::SceneObject& object = world.CreateObject("spinner");
        Spinner& spinner = object.AddComponent<Spinner>();
        spinner.StartRoutine(Tick(spinner, routine_seconds));
    }
}

void BM_EngineFrame(benchmark::State& state) {
    engine::World world;
    world.GetTime().fixed_delta_time = 1.0f;
    AddSpinners(world, static_cast<int>(state.range(0)), 0.5f);
    world.Step(1.0f / 60.0f);
    for (auto _ : state) world.Step(1.0f / 60.0f);
    state.counters["objects"] = static_cast<double>(world.ObjectCount());
    state.counters["routines"] = static_cast<double>(world.Routines().Count());
}
BENCHMARK(BM_EngineFrame)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

double ThreadCpuMicroseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e6 + static_cast<double>(now.tv_nsec) / 1e3;
}

double Percentile(std::vector<double>& values, int percent) {
    std::sort(values.begin(), values.end());
    return values[values.size() * static_cast<size_t>(percent) / 100];
}

// Every routine waits a zero-second wait, so all of them resume in every frame.
// Wall time counts the moments another process had the core on this shared
// machine; the thread's CPU time per frame does not, so both are printed.
void BM_ResumeFrame(benchmark::State& state) {
    engine::World world;
    world.GetTime().fixed_delta_time = 1.0f;
    AddSpinners(world, static_cast<int>(state.range(0)), 0.0f);
    world.Step(1.0f / 60.0f);
    std::vector<double> wall_us;
    std::vector<double> cpu_us;
    for (auto _ : state) {
        const double cpu_begin = ThreadCpuMicroseconds();
        const auto begin = std::chrono::steady_clock::now();
        world.Step(1.0f / 60.0f);
        wall_us.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - begin).count());
        cpu_us.push_back(ThreadCpuMicroseconds() - cpu_begin);
    }
    state.counters["p50_us"] = Percentile(wall_us, 50);
    state.counters["p99_us"] = Percentile(wall_us, 99);
    state.counters["cpu_p50_us"] = Percentile(cpu_us, 50);
    state.counters["cpu_p99_us"] = Percentile(cpu_us, 99);
}
BENCHMARK(BM_ResumeFrame)->Arg(10000)->Unit(benchmark::kMicrosecond)->MinTime(2.0)->Repetitions(5)->ReportAggregatesOnly(true);

// Destroy every object, then the frame that carries the destroys out. An object
// with its routine takes about 0.7 KB, so 10,000 of them stay in the last-level
// cache after the setup and 100,000 do not; 30,000 and 300,000 show the growth on
// either side of that step.
void BM_DestroyObjectsWithRoutines(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto world = std::make_unique<engine::World>();
        AddSpinners(*world, static_cast<int>(state.range(0)), 0.5f);
        world->Step(1.0f / 60.0f);
        const std::vector<engine::SceneObject*> roots = world->RootObjects();
        state.ResumeTiming();
        for (engine::SceneObject* object : roots) world->Destroy(object);
        world->Step(1.0f / 60.0f);
        state.PauseTiming();
        world.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DestroyObjectsWithRoutines)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(30000)
    ->Arg(100000)
    ->Arg(300000)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

}  // namespace

// One crowd update for 200 agents and 20 obstacles on a 100 m x 100 m mesh,
// through NavCrowd, through the NavigationService with NavMeshAgent and
// NavMeshObstacle components (as game code sees it, transforms written), and
// directly on DetourCrowd with the same setup; the mesh's build and its load
// from a baked file.
#include <benchmark/benchmark.h>

#include <DetourCrowd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <new>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/navigation/nav_crowd.h"
#include "engine/navigation/nav_crowd_detour.h"
#include "engine/navigation/nav_mesh_builder.h"
#include "engine/navigation/nav_mesh_detour.h"
#include "engine/navigation/nav_mesh_file.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/navigation/nav_mesh_obstacle.h"
#include "engine/navigation/navigation_service.h"
#include "engine/persistence/file_io.h"
#include "engine/physics/collider.h"

// The counting operator new below pairs malloc with free; GCC cannot see that
// through the replacement and warns wherever a delete is inlined.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace {

// A running total for the whole process that is not reset. A benchmark reads it before its loop
// and takes the difference afterwards.
std::atomic<long long> g_allocations{0};

}  // namespace

// Replaces the global operator new for the whole program, so library code that allocates through
// it is counted too, while direct malloc calls are not. A size of 0 becomes 1 because malloc(0)
// may return null, and operator new must return a real pointer or throw. Relaxed order is enough
// because only the total matters.
void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace engine {
namespace {

constexpr int kAgents = 200;
constexpr int kObstacles = 20;
// At this step the warm-up covers 4 s of simulated time and the 600 timed frames cover 20 s.
constexpr float kStep = 1.0f / 30.0f;
constexpr int kWarmupFrames = 120;  // long enough for every path request to finish
constexpr int kFrames = 600;

// The input shared by all the crowds. starts and goals are indexed by agent, obstacles and
// obstacle_radii by obstacle, so entries have to be added in pairs.
struct Scene {
    std::shared_ptr<NavMesh> mesh;
    std::vector<Vector3> starts, goals, obstacles;
    std::vector<float> obstacle_radii;
    NavAgentParams params;
};

struct SceneBox {
    Vector3 center, size;
    Quaternion rotation;
};

// A 100 m x 100 m floor with 20 turned 3 m crates.
std::vector<SceneBox> SceneBoxes() {
    // The floor is 0.2 m thick and centred at y = -0.1, which puts its top at y = 0, the height at
    // which the agents start.
    std::vector<SceneBox> boxes{{Vector3(0, -0.1f, 0), Vector3(100, 0.2f, 100), kIdentityRotation}};
    for (int i = 0; i < 20; ++i) {
        // Crates stand in four rows of five, 20 m apart. Crate 7 has column 2 and row 1, so it is
        // centred at x = 0, z = -10 and turned by 119. A height of 2 around y = 1 rests it on the
        // floor.
        boxes.push_back({Vector3(-40.0f + (i % 5) * 20.0f, 1, -30.0f + (i / 5) * 20.0f), Vector3(3, 2, 3),
                         Euler(0, i * 17.0f, 0)});
    }
    return boxes;
}

// Feeds the builder from the same boxes that the component scenes turn into colliders, so the
// meshes of both routes come from equal input.
NavMeshGeometry SceneGeometry() {
    NavMeshGeometry geometry;
    for (const SceneBox& box : SceneBoxes()) geometry.AddBox(box.center, box.size, box.rotation);
    return geometry;
}

// Built on the first call and kept until the program ends, so the mesh is shared by the benchmarks
// that use it. They call this before their timed loops, which keeps the build out of their
// figures.
const Scene& TheScene() {
    static const Scene scene = [] {
        Scene s;
        s.mesh = BuildNavMesh(SceneGeometry()).nav_mesh;
        // Spread over the whole floor, each heading for the opposite side, so
        // paths cross everywhere.
        for (int i = 0; i < kAgents; ++i) {
            // Twenty columns 5 m apart and ten rows 10 m apart, centred on the origin. Agent 27
            // starts at (-12.5, 0, -35) and heads for (12.5, 0, 35). Because the grid is
            // symmetric, a goal is also the start of another agent.
            const Vector3 start(-47.5f + (i % 20) * 5.0f, 0.0f, -45.0f + (i / 20) * 10.0f);
            s.starts.push_back(start);
            s.goals.emplace_back(-start.x, 0.0f, -start.z);
        }
        for (int i = 0; i < kObstacles; ++i) {
            // Obstacle 6 lands at x = 10, z = -10 with a radius of 1. The columns lie midway
            // between those of the crates, so obstacles and crates do not overlap.
            s.obstacles.emplace_back(-30.0f + (i % 4) * 20.0f, 0.0f, -20.0f + (i / 4) * 10.0f);
            s.obstacle_radii.push_back(0.5f + (i % 4) * 0.25f);
        }
        return s;
    }();
    return scene;
}

// Returns a crowd that is already warmed up. If walking is given, it receives the number of agents
// that hold a path at that point; 200 means that all of them do.
std::unique_ptr<NavCrowd> MakeLayerCrowd(const Scene& s, int* walking = nullptr) {
    auto crowd = std::make_unique<NavCrowd>(s.mesh);
    for (int i = 0; i < kObstacles; ++i) crowd->AddObstacle(s.obstacles[i], s.obstacle_radii[i], 2.0f);
    std::vector<NavAgentId> agents;
    for (int i = 0; i < kAgents; ++i) {
        agents.push_back(crowd->AddAgent(s.starts[i], s.params));
        crowd->SetDestination(agents.back(), s.goals[i]);
    }
    for (int f = 0; f < kWarmupFrames; ++f) crowd->Update(kStep);
    if (walking != nullptr) {
        *walking = 0;
        for (const NavAgentId agent : agents) *walking += crowd->HasPath(agent) ? 1 : 0;
    }
    return crowd;
}

// The same agents, obstacles and parameters, set up on DetourCrowd by hand.
std::unique_ptr<DetourCrowdState> MakeDirectCrowd(const Scene& s) {
    auto state = std::make_unique<DetourCrowdState>();
    state->crowd = dtAllocCrowd();
    dtCrowd& crowd = *state->crowd;
    // Detour needs its crowd initialised before agents are added. Default settings are passed
    // here, and MakeLayerCrowd passes none of its own to NavCrowd.
    InitDetourCrowd(crowd, *s.mesh, NavCrowdSettings{});
    float reach = 0.0f;
    for (int i = 0; i < kObstacles; ++i) {
        const dtCrowdAgentParams p = MakeDetourObstacleParams(s.obstacle_radii[i], 2.0f);
        const int index = crowd.addAgent(&s.obstacles[i].x, &p);
        // Detour has no round obstacles of its own, so an agent stands in for one. In the invalid
        // state the update neither steers nor moves it, but it stays active, so its neighbours
        // still find it and steer round it.
        crowd.getEditableAgent(index)->state = DT_CROWDAGENT_STATE_INVALID;
        // Ends as 1.5 times the largest radius, here 1.25 * 1.5 = 1.875. The agent parameters
        // below take it as input, so the obstacles have to be added first.
        reach = std::max(reach, s.obstacle_radii[i] * 1.5f);
    }
    const NavMeshDetour& detour = s.mesh->Detour();
    const dtCrowdAgentParams p = MakeDetourAgentParams(s.params, reach, false);
    for (int i = 0; i < kAgents; ++i) {
        // Detour wants a move target as a polygon reference with a point on it, so the goal is
        // first snapped to the mesh. The start is snapped in the same way before the agent is
        // added.
        const NavPolyPoint start = FindNearestPoly(*detour.query, detour.filter, s.starts[i], 1.0f);
        const NavPolyPoint goal = FindNearestPoly(*detour.query, detour.filter, s.goals[i], 1.0f);
        const int index = crowd.addAgent(&start.position.x, &p);
        crowd.requestMoveTarget(index, goal.polygon, &goal.position.x);
    }
    for (int f = 0; f < kWarmupFrames; ++f) crowd.update(kStep, nullptr);
    return state;
}

// The same scene as box colliders and components, the mesh built by the service.
class ComponentCrowd {
public:
    // The order matters: the colliders must be in the world before Rebuild makes the mesh from
    // them, and the agents are added once there is a mesh to walk on.
    explicit ComponentCrowd(const Scene& s) {
        navigation = &world.AddService(std::make_unique<NavigationService>());
        for (const SceneBox& box : SceneBoxes()) {
            SceneObject& object = world.CreateObject("box");
            object.GetTransform().SetPositionAndRotation(box.center, box.rotation);
            object.AddComponent<BoxCollider>().size = box.size;
        }
        navigation->Rebuild();
        for (int i = 0; i < kObstacles; ++i) {
            SceneObject& object = world.CreateObject("obstacle");
            object.GetTransform().SetPosition(s.obstacles[i] + Vector3(0, 1, 0));
            object.AddComponent<NavMeshObstacle>().radius = s.obstacle_radii[i];
        }
        for (int i = 0; i < kAgents; ++i) {
            SceneObject& object = world.CreateObject("agent");
            object.GetTransform().SetPosition(s.starts[i]);
            object.AddComponent<NavMeshAgent>().SetDestination(s.goals[i]);
        }
        // Calls the service directly instead of stepping the world, as the timed loops do, so only
        // navigation work runs.
        for (int f = 0; f < kWarmupFrames; ++f) navigation->Update(kStep);
    }

    World world;
    // Points at the service held by world, so it is valid only as long as this object lives.
    NavigationService* navigation = nullptr;
};

void BM_NavCrowdUpdate(benchmark::State& state) {
    int walking = 0;
    auto crowd = MakeLayerCrowd(TheScene(), &walking);
    state.counters["agents_with_path"] = walking;
    // Read after the setup and warm-up, so their allocations do not count. If the 600 updates then
    // made 1,200 allocations, the counter would show 2.
    const long long before = g_allocations.load();
    for (auto _ : state) crowd->Update(kStep);
    state.counters["allocs_per_update"] =
        static_cast<double>(g_allocations.load() - before) / static_cast<double>(state.iterations());
}
// The fixed count makes the crowd benchmarks cover the same stretch of simulated time. If the
// library chose the count, a faster crowd would run further ahead, with more agents at their goals
// and a different load per update.
BENCHMARK(BM_NavCrowdUpdate)->Iterations(kFrames)->Unit(benchmark::kMicrosecond);

// The baseline: the same scene with no layer above Detour. Its allocation count shows what the
// bare crowd update takes through operator new.
void BM_DetourCrowdUpdate(benchmark::State& state) {
    auto direct = MakeDirectCrowd(TheScene());
    const long long before = g_allocations.load();
    for (auto _ : state) direct->crowd->update(kStep, nullptr);
    state.counters["allocs_per_update"] =
        static_cast<double>(g_allocations.load() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_DetourCrowdUpdate)->Iterations(kFrames)->Unit(benchmark::kMicrosecond);

// Both crowds step in turn, so drift in machine load hits them alike.
void BM_LayerOverDetour(benchmark::State& state) {
    auto crowd = MakeLayerCrowd(TheScene());
    auto direct = MakeDirectCrowd(TheScene());
    using Clock = std::chrono::steady_clock;
    // The braces start both sums at zero; a plain duration declaration would leave them unset.
    Clock::duration layer{}, detour{};
    for (auto _ : state) {
        const auto t0 = Clock::now();
        crowd->Update(kStep);
        // One reading ends the first interval and starts the second, so no time falls between
        // them.
        const auto t1 = Clock::now();
        direct->crowd->update(kStep, nullptr);
        const auto t2 = Clock::now();
        layer += t1 - t0;
        detour += t2 - t1;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["layer_us"] = std::chrono::duration<double, std::micro>(layer).count() / n;
    state.counters["detour_us"] = std::chrono::duration<double, std::micro>(detour).count() / n;
    // A ratio of the two totals, so the number of iterations cancels out: 300 us against 250 us
    // gives 1.2. The benchmark's own time column covers both updates together, so read the
    // counters instead.
    state.counters["ratio"] = std::chrono::duration<double>(layer).count() /
                              std::chrono::duration<double>(detour).count();
}
BENCHMARK(BM_LayerOverDetour)->Iterations(kFrames)->Unit(benchmark::kMillisecond);

void BM_NavigationServiceUpdate(benchmark::State& state) {
    ComponentCrowd scene(TheScene());
    const long long before = g_allocations.load();
    for (auto _ : state) scene.navigation->Update(kStep);
    state.counters["allocs_per_update"] =
        static_cast<double>(g_allocations.load() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_NavigationServiceUpdate)->Iterations(kFrames)->Unit(benchmark::kMicrosecond);

// The service with its components against the direct crowd, in turn.
void BM_ServiceOverDetour(benchmark::State& state) {
    ComponentCrowd scene(TheScene());
    // The two sides walk on separate meshes: the service builds its own from the colliders, while
    // the direct crowd uses the one in TheScene.
    auto direct = MakeDirectCrowd(TheScene());
    using Clock = std::chrono::steady_clock;
    Clock::duration service{}, detour{};
    for (auto _ : state) {
        const auto t0 = Clock::now();
        scene.navigation->Update(kStep);
        const auto t1 = Clock::now();
        direct->crowd->update(kStep, nullptr);
        const auto t2 = Clock::now();
        service += t1 - t0;
        detour += t2 - t1;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["service_us"] = std::chrono::duration<double, std::micro>(service).count() / n;
    state.counters["detour_us"] = std::chrono::duration<double, std::micro>(detour).count() / n;
    state.counters["ratio"] = std::chrono::duration<double>(service).count() /
                              std::chrono::duration<double>(detour).count();
}
BENCHMARK(BM_ServiceOverDetour)->Iterations(kFrames)->Unit(benchmark::kMillisecond);

void BM_BuildNavMesh100m(benchmark::State& state) {
    // Collected outside the loop, so only the build itself is timed.
    const NavMeshGeometry geometry = SceneGeometry();
    for (auto _ : state) benchmark::DoNotOptimize(BuildNavMesh(geometry));
}
BENCHMARK(BM_BuildNavMesh100m)->Unit(benchmark::kMillisecond);

// A level load's navmesh step when the baked file fits: the colliders hashed,
// the file read and checked, the mesh handed to the crowd. At most 5 ms.
void BM_LoadBakedNavMesh100m(benchmark::State& state) {
    World world;
    NavigationService& navigation = world.AddService(std::make_unique<NavigationService>());
    for (const SceneBox& box : SceneBoxes()) {
        SceneObject& object = world.CreateObject("box");
        object.GetTransform().SetPositionAndRotation(box.center, box.rotation);
        object.AddComponent<BoxCollider>().size = box.size;
    }
    const NavSceneSettings settings;
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "bench_navigation_level.navmesh";
    // Built from the same boxes as the colliders above, so the stored mesh agrees with the stamp
    // taken from those colliders.
    const std::shared_ptr<NavMesh> mesh = BuildNavMesh(SceneGeometry()).nav_mesh;
    // The stamp ties the file to the colliders and settings. It has to equal the one worked out
    // during loading, so the default settings here go with the empty JSON object passed to
    // RebuildForScene.
    WriteTextFileAtomic(file, EncodeNavMesh(*mesh, NavMeshStamp(NavigationService::CollectStaticGeometry(world), settings)));
    LogCapture log;  // a rebuild would warn
    for (auto _ : state) benchmark::DoNotOptimize(navigation.RebuildForScene(Json::object(), file));
    // Deleted only after the loop, because the loads in it read the file.
    std::filesystem::remove(file);
    // Should be 0. A higher value means that warnings were logged and the time may include mesh
    // builds instead of plain loads.
    state.counters["rebuilt"] = log.Count(LogLevel::Warning);
    state.counters["polygons"] = navigation.Mesh().PolygonCount();
}
BENCHMARK(BM_LoadBakedNavMesh100m)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace engine

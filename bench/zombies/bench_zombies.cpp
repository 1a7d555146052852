// One frame of game logic for a level full of zombies: their brains' timed
// sequences with the sight casts and the target search, their agents on the
// navmesh and the physics step with their bodies, on a 100 m x 100 m graybox
// level, without drawing. Half the zombies patrol, half stand watch; the ones
// near the player see him and chase. Run at 50, 100 and 200 zombies.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/audio/audio_service.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/navigation/navigation_service.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_service.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera/camera_component.h"
#include "enemies/ai.h"
#include "enemies/npc_attack.h"
#include "enemies/npc_registry.h"
#include "enemies/waypoint_group.h"
#include "game_flow/game_flow_registration.h"
#include "player/camera_control.h"
#include "player/fps_rigid_body_walker.h"

namespace kestro {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kHalf = 50.0f;

void Box(engine::World& world, const engine::Vector3& centre, const engine::Vector3& size) {
    engine::SceneObject& box = world.CreateObject("Block");
    box.GetTransform().SetPosition(centre);
    box.AddComponent<engine::BoxCollider>().size = size;
}

// A floor with walls round it and a grid of pillars that break the zombies' sight.
void Level(engine::World& world) {
    Box(world, {0.0f, -0.1f, 0.0f}, {2 * kHalf, 0.2f, 2 * kHalf});
    for (int side = -1; side <= 1; side += 2) {
        Box(world, {0.0f, 1.5f, side * kHalf}, {2 * kHalf, 3.0f, 0.4f});
        Box(world, {side * kHalf, 1.5f, 0.0f}, {0.4f, 3.0f, 2 * kHalf});
    }
    for (int x = -40; x <= 40; x += 20)
        for (int z = -40; z <= 40; z += 20)
            if (x != 0 || z != 0) Box(world, {float(x), 1.5f, float(z)}, {2.0f, 3.0f, 2.0f});
}

void Player(engine::World& world) {
    engine::SceneObject& player = world.CreateObject("Player");
    player.SetTag("Player");
    player.SetLayer(11);
    player.GetTransform().SetPosition({0.0f, 0.9f, 0.0f});
    auto& capsule = player.AddComponent<engine::CharacterController>();
    capsule.height = 1.8f;
    auto& walker = player.AddComponent<FPSRigidBodyWalker>();
    walker.capsule = capsule;
    walker.SetEnabled(false);  // read by the zombies; nobody walks him here
    engine::SceneObject& camera = world.CreateObject("Main Camera");
    camera.SetTag("MainCamera");
    camera.AddComponent<engine::Camera>();
    camera.AddComponent<CameraControl>().playerObj = player;
    camera.GetComponent<CameraControl>()->SetEnabled(false);
}

void Zombie(engine::World& world, int index, const engine::Ref<WaypointGroup>& route) {
    const float x = float(index % 20) * 4.0f - 38.0f;
    const float z = float(index / 20) * 9.0f - 37.5f;  // rows between the pillars
    engine::SceneObject& npc = world.CreateObject("Zombie");
    npc.SetLayer(13);
    npc.GetTransform().SetPosition({x, 0.0f, z});
    npc.AddComponent<engine::NavMeshAgent>();
    AI& brain = npc.AddComponent<AI>();
    brain.factionNum = 2;
    brain.runSpeed = 3.0f;
    if (index % 2 == 0) brain.waypointGroup = route;
    npc.AddComponent<NPCAttack>().burstShots = 1;
    engine::SceneObject& body = world.CreateObject("Body", &npc.GetTransform());
    body.SetLayer(13);
    auto& capsule = body.AddComponent<engine::CapsuleCollider>();
    capsule.center = {0.0f, 0.9f, 0.0f};
    capsule.height = 1.8f;
    capsule.radius = 0.3f;
    body.AddComponent<engine::Rigidbody>().is_kinematic = true;
}

void ZombieFrame(benchmark::State& state) {
    RegisterGameFlowTypes();
    engine::Log::SetConsoleLevel(engine::LogLevel::Error);
    engine::World world;
    world.AddService(std::make_unique<engine::AudioService>(world));
    world.AddService(std::make_unique<engine::PhysicsService>());
    world.AddService(std::make_unique<engine::NavigationService>());
    Level(world);
    if (!engine::NavigationService::Find()->Rebuild()) state.SkipWithError("no navmesh");
    Player(world);
    world.CreateObject("NPC Manager").AddComponent<NPCRegistry>();
    engine::SceneObject& group = world.CreateObject("Route");
    for (float z : {-30.0f, 0.0f, 30.0f})
        world.CreateObject("Waypoint", &group.GetTransform()).GetTransform().SetPosition({30.0f, 0.0f, z});
    const engine::Ref<WaypointGroup> route = group.AddComponent<WaypointGroup>();
    world.Step(kFrame);
    world.BeginConstruction();
    for (int i = 0; i < state.range(0); ++i) Zombie(world, i, route);
    world.EndConstruction();
    for (int i = 0; i < 300; ++i) world.Step(kFrame);  // every brain into its rhythm

    for (auto _ : state) world.Step(kFrame);
    state.SetComplexityN(state.range(0));
    int chasing = 0;
    for (const auto& brain : world.FindObjectsOfType<AI>()) chasing += brain->targetVisible ? 1 : 0;
    state.counters["seeing the player"] = chasing;
}

BENCHMARK(ZombieFrame)->Arg(50)->Arg(100)->Arg(200)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

}  // namespace
}  // namespace kestro
